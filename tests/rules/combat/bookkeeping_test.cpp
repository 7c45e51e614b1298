// Rounds, shot counters, the movement firing costs, wrecks and hull-down.
#include "game/core/numbers/random.h"

#include "game/rules/combat/combat_bookkeeping.h"

#include "tests/common/combat_fixture.h"

// Checks the bookkeeping around a shot: rounds spent, shots counted, movement charged, wreck
// markers placed and whether a target is hull-down. Each test places its units, calls one rule
// directly and reads the global unit, map object and hex records, without running a whole fire
// sequence. The preferences switch some of these rules off, so the tests change them midway to see
// the same call do nothing. Bad unit, slot and round numbers are passed as well, and must change
// nothing.
class BookkeepingTest : public CombatTest {};

// Slot 1 starts with 3, 2, 1 and 4 rounds of the four kinds, 10 in all, and kind -1 asks for that
// sum. One round of kind 3 is spent and kind 2 is set to 0, so the final sum is 3 + 2 + 0 + 3 = 8.
// The three calls with a bad kind, slot or unit must not alter it.
TEST_F(BookkeepingTest, AmmunitionIsCountedOnlyWhenThePreferenceSaysSo)
{
    PlaceUnit(0, 5, 5);
    Weapon(1, 5, 2, 10, 10);
    Arm(0, 1, 1, 3, 2, 1, 4);
    EXPECT_EQ(SumAmmo(0, 1, -1), 10);
    EXPECT_EQ(SumAmmo(0, 1, 3), 4);
    EXPECT_EQ(SumAmmo(0, 4, 0), 0);
    EXPECT_EQ(SumAmmo(-1, 1, 0), 0);
    UseAmmo(0, 1, 3);
    // Unary plus promotes the byte to int, so a failure prints a number and not a character.
    EXPECT_EQ(+gUnit[0].Ammo[1][3], 3);
    gPref[PREF_AMMO] = 0;
    UseAmmo(0, 1, 3);
    EXPECT_EQ(+gUnit[0].Ammo[1][3], 3);
    gPref[PREF_AMMO] = 1;
    gUnit[0].Ammo[1][2] = 0;
    UseAmmo(0, 1, 2);
    EXPECT_EQ(+gUnit[0].Ammo[1][2], 0);  // never below none
    UseAmmo(0, 1, 4);
    UseAmmo(0, 7, 0);
    UseAmmo(5, 1, 0);  // beyond UnitCount
    EXPECT_EQ(SumAmmo(0, 1, -1), 8);
}

TEST_F(BookkeepingTest, ShotsFiredCountOnTheFirstShotOfAnOrderOnly)
{
    PlaceUnit(0, 5, 5);
    gUnit[0].Speed = 0;
    AddShotsFired(0, 2, 3, true);
    EXPECT_EQ(+gUnit[0].WeaponShots[2], 3);
    EXPECT_EQ(+gUnit[0].ShotsFired, 3);
    EXPECT_EQ(+gUnit[0].ShotsFired2, 1);
    // With the flag raised the shot belongs to an order already counted: the slot's own counter
    // goes on from 3 to 4, while ShotsFired stays at 3.
    ShotFiredFlag = 1;
    AddShotsFired(0, 2, 1, true);
    EXPECT_EQ(+gUnit[0].WeaponShots[2], 4);
    EXPECT_EQ(+gUnit[0].ShotsFired, 3);
    // Slot -1 adds the shots to all four slots, so slot 2 goes from 4 to 10 and the others from 0
    // to 6.
    AddShotsFired(0, -1, 6, false);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(+gUnit[0].WeaponShots[k], k == 2 ? 10 : 6);
    // 254 + 3 = 257, which wraps to 1 because the counter does not stop at 255.
    gUnit[0].WeaponShots[1] = 254;
    AddShotsFired(0, 1, 3, false);
    EXPECT_EQ(+gUnit[0].WeaponShots[1], 1);  // a byte counter
}

// For units with speed, MovesUsed rises by the same amount as FireMark, and the cost is cut to a
// whole number: 3.83 charges 3, taking 1 used point to 4. Once FireMark has reached its limit,
// such as 2 at speed 3 or 3 at speed 6, another shot is free. A unit without speed has both values
// set to 1, whatever they were.
TEST_F(BookkeepingTest, FiringChargesMovementBySpeed)
{
    struct Case {
        int speed, counter, used, rateOfFire, experience;
        int counterAfter, usedAfter;
    };
    const Case cases[] = {
        {0, 3, 7, 4, 70, 1, 1},      // no speed: exactly one point used
        {3, 0, 2, 4, 70, 1, 3},     {3, 1, 2, 4, 70, 2, 3},  {3, 2, 2, 4, 70, 2, 2},
        {6, 2, 0, 4, 70, 3, 1},     {6, 3, 0, 4, 70, 3, 0},
        // speed 10, h = 70 / 25 + 4 / 2 = 4: c = 10 x 0.5 / 4 + 0.5 = 1.75
        {10, 0, 0, 4, 70, 1, 1},    {10, 1, 1, 4, 70, 2, 2}, {10, 5, 0, 4, 70, 5, 0},
        // speed 20, h = 2 + 1 = 3 (warhead 2): c = 10 / 3 + 0.5 = 3.83
        {20, 0, 1, 2, 50, 3, 4},
        // fast firer of high experience: h = 130 / 25 + 30 / 2 = 20, capped to 8 below 150: c = 1.75
        {20, 0, 0, 30, 130, 1, 1},
    };
    Weapon(1, 5, 2, 10, 10);
    for (const Case& c : cases) {
        PlaceUnit(0, 5, 5);
        Arm(0, 0, 1, 5);
        UnitRecord& u = gUnit[0];
        u.Speed = static_cast<std::uint8_t>(c.speed);
        u.FireMark = static_cast<std::uint8_t>(c.counter);
        u.MovesUsed = static_cast<std::uint8_t>(c.used);
        u.RateOfFire = static_cast<std::uint8_t>(c.rateOfFire);
        u.Experience = static_cast<std::uint8_t>(c.experience);
        ChargeShotMovement(0, 0);
        EXPECT_EQ(+u.FireMark, c.counterAfter) << c.speed << "/" << c.counter;
        EXPECT_EQ(+u.MovesUsed, c.usedAfter) << c.speed << "/" << c.counter;
    }
}

// Speed 0 would normally set MovesUsed to 1, so a 0 here proves the exemption. The flag is cleared
// again before the preference is switched off, so that each exemption is tested alone.
TEST_F(BookkeepingTest, FiringCostsNothingForAircraftOffMapFireWaterOrWithoutThePreference)
{
    for (int cls : {44, 47, 60, 61, 223, 10, 31, 155, 156}) {
        PlaceUnit(0, 5, 5, 0, cls);
        gUnit[0].Speed = 0;
        ChargeShotMovement(0, 0);
        EXPECT_EQ(+gUnit[0].MovesUsed, 0) << cls;
    }
    PlaceUnit(0, 5, 5);
    gUnit[0].Speed = 0;
    SetFlags(5, 5, 0x800);
    ChargeShotMovement(0, 0);
    EXPECT_EQ(+gUnit[0].MovesUsed, 0);
    SetFlags(5, 5, 0);
    gPref[PREF_MOVE_SHOOT] = 0;
    ChargeShotMovement(0, 0);
    EXPECT_EQ(+gUnit[0].MovesUsed, 0);
}

// The marker for unit n sits at object 1000 + n. The two draws, both out of 3, are added to the
// base picture: 1467 + 2 = 1469 for the hull, then 1467 + 1 = 1468 for the turret. Swapping the
// draws would swap the pictures.
TEST_F(BookkeepingTest, ABurningWreckMarksItsHexAndDrawsTwoPictures)
{
    PlaceUnit(4, 7, 8);
    ScriptedRandom script({2, 1});
    PlaceWreckMarker(4, 1467, 3);
    const MapObjectRecord& wreck = gLoc[1004];
    EXPECT_EQ(static_cast<int>(wreck.X), 7);
    EXPECT_EQ(static_cast<int>(wreck.Y), 8);
    EXPECT_EQ(static_cast<int>(wreck.HullPicture), 1469);
    EXPECT_EQ(static_cast<int>(wreck.TurretPicture), 1468);
    EXPECT_EQ(static_cast<int>(wreck.HullFacing), 5);
    EXPECT_EQ(static_cast<int>(wreck.Side), 2);
    EXPECT_EQ(Cell(7, 8).SmokeFire, 102);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{3, 3}));
}

// Flag 0x800 alone sinks the wreck: the unit leaves the map and no marker appears. Adding 0x100
// keeps the marker on the bridge. Picture 1483 with no variants is stored unchanged.
TEST_F(BookkeepingTest, AWreckInOpenWaterTakesTheUnitOffTheMapButOnABridgeItStays)
{
    PlaceUnit(4, 7, 8);
    SetFlags(7, 8, 0x800);
    PlaceWreckMarker(4, 1467, 3);
    EXPECT_EQ(static_cast<int>(gLoc[4].X), -1);
    EXPECT_EQ(static_cast<int>(gLoc[1004].X), -1);
    PlaceUnit(5, 9, 8);
    SetFlags(9, 8, 0x800 | 0x100);
    PlaceWreckMarker(5, 1467, 3);
    EXPECT_EQ(static_cast<int>(gLoc[1005].X), 9);
    PlaceUnit(6, 11, 8);
    SetFlags(11, 8, 0x800);
    PlaceWreckMarker(6, 1483, 0);  // an immobilised marker stays even in water
    EXPECT_EQ(static_cast<int>(gLoc[1006].HullPicture), 1483);
}

TEST_F(BookkeepingTest, AWreckForABadUnitNumberReadsNothing)
{
    // The unit number is tested before the hex is read.
    PlaceWreckMarker(-5, 1467, 3);
    PlaceWreckMarker(30000, 1467, 3);
    // UnitCount itself is already out of range, so the upper bound is exclusive.
    PlaceWreckMarker(UnitCount, 1467, 3);
    for (int i = 1000; i < 1010; ++i) EXPECT_EQ(static_cast<int>(gLoc[i].X), -1);
}

// Unit 1 is the target and unit 0 the firer. Digging in is enough by itself, even for a target
// that has moved and is flying. Cover counts only for one that has done neither, and not every
// terrain flag gives it: 0x4 does not. Height needs a lead of two levels, as one is not enough.
TEST_F(BookkeepingTest, HullDownByDiggingCoverOrHeight)
{
    struct Case {
        int dugIn, moved, flying;
        std::uint32_t flags;
        int targetLevel, firerLevel;
        bool hullDown;
    };
    const Case cases[] = {
        {1, 3, 1, 0, 0, 0, true},   {0, 0, 0, 0x10, 0, 0, true},  {0, 0, 0, 0x1000, 0, 0, true},
        {0, 1, 0, 0x10, 0, 0, false}, {0, 0, 1, 0x10, 0, 0, false}, {0, 0, 0, 0x4, 0, 0, false},
        {0, 0, 0, 0, 2, 0, true},   {0, 0, 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        PlaceUnit(0, 5, 5);
        PlaceUnit(1, 10, 5, 1, 13, 3);
        gUnit[1].DugIn = static_cast<std::uint8_t>(c.dugIn);
        gUnit[1].MoveCount = static_cast<std::uint8_t>(c.moved);
        gUnit[1].IsAircraft = static_cast<std::uint8_t>(c.flying);
        SetFlags(10, 5, c.flags);
        Cell(10, 5).Level = static_cast<std::int16_t>(c.targetLevel);
        Cell(5, 5).Level = static_cast<std::int16_t>(c.firerLevel);
        EXPECT_EQ(IsHullDownTo(1, 0), c.hullDown) << c.flags << " " << c.targetLevel;
    }
    EXPECT_FALSE(IsHullDownTo(-1, 0));
    EXPECT_FALSE(IsHullDownTo(1, 1000));
}
