// The fire order: its refusal codes, hex orders, messages, turning, the
// small orders made around it and the engagement tests.
#include "tests/common/combat_fixture.h"

#include <algorithm>

#include "game/rules/combat/fire.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/shot_sound.h"
#include "game/data/flow/battle_state.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/data/units/undo_move.h"
#include "game/rules/units/unit_status.h"

// The tests give unit 0 or unit 1 an order, run it through FireAtTarget and check three things:
// the returned code, the globals the order leaves behind and the lines the display recorded. SetUp
// places a tank at (5, 10) and an enemy rifle squad at (10, 10), five hexes apart in one row with
// open ground between. Target holds a unit number, -1, or an order code from 1000 up whose hex is
// in TargetX and TargetY. Battle state is global, so tests that loop over cases mostly rebuild it
// themselves. Scripted random draws fix the outcome where a roll decides it.
class FireOrderTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // Range code 0 prints ranges in yards at 50 to the hex, which the expected "300 yards" for
        // 6 hexes and "350 yards" for 7 rely on.
        gSettings.QDXRangeCode = 0;
        Weapon(1, 6, 4, 30, 40);   // a medium gun
        Weapon(2, 1, 1, 20, 8);    // a rifle
        Weapon(3, 7, 6, 20, 150);  // a howitzer
        // No slot carries this load at the start. The explosives cases arm it in slot 1 to provoke
        // their refusal.
        Weapon(4, 25, 9, 0, 1);    // a demolition load
        Weapon(5, 5, 1, 20, 20);   // a vehicle machine gun
        PlaceUnit(0, 5, 10, 0, 13, 3);  // a tank
        gUnit[0].Experience = 70;
        gUnit[0].Strength = 4;
        gUnit[0].Speed = 6;
        gUnit[0].Radio = 1;
        // Radio and ChqLink both start non-zero, so each demolition case can zero one of them and
        // meet only the refusal that belongs to it.
        gUnit[0].ChqLink = 2;
        gLoc[0].TurretPicture = 100;
        // Slot 0 gets ten HE and ten AP rounds. The HE is what lets the gun engage the squad, so
        // cases that need a refusal for ammunition arm this slot again.
        Arm(0, 0, 1, 10, 10);
        PlaceUnit(1, 10, 10, 1, 68);    // an enemy rifle squad
        gUnit[1].Strength = 9;
        gUnit[1].Size = 1;
        // The undo record starts on unit 0 so that a test can see an order set it to -1.
        UndoMove.Unit = 0;
    }

    // A hex order of unit 0.
    static void HexOrder(std::int16_t code, int x, int y)
    {
        // The hex is stored even when the code is -1, and the negative-target cases depend on that
        // stale hex. Coordinates are cut to a byte, so they must lie between 0 and 255.
        gUnit[0].Target = code;
        gUnit[0].TargetX = static_cast<std::uint8_t>(x);
        gUnit[0].TargetY = static_cast<std::uint8_t>(y);
    }

    // A ridge between the firer (5, 10) and the squad (10, 10) hides each from the other.
    static void HillBetween()
    {
        // The line from firer to squad runs along row 10. The ridge crosses it at column 7 and
        // reaches two rows to either side.
        for (int y = 8; y <= 12; ++y) Cell(7, y).Level = 60;
    }

    // An enemy tank 7 hexes east of the firer, proof against everything it is shot with here.
    static void ArmouredTarget()
    {
        // All nine faces get 250 in columns 0, 1 and 3 of the armour table; column 2 is left as
        // placed. A test that wants the tank to count as soft must lower the side value
        // afterwards.
        PlaceUnit(2, 12, 10, 1, 13, 3);
        gUnit[2].Strength = 4;
        gUnit[2].Equipment = 1;
        gUnit[2].IsVehicle = 1;
        for (int f = 0; f < 9; ++f) gUnit[2].Armour[f][0] = gUnit[2].Armour[f][1] = gUnit[2].Armour[f][3] = 250;
        gLoc[1].X = 39;  // the squad out of the way
        gUnit[0].Target = 2;
    }

    // RangeToTarget answers 999 when nothing reaches. Tank and squad stand five hexes apart in the
    // open, so 999 here means sight is not working, and the tests that need a seen target skip
    // themselves.
    static bool SightBuilt() { return RangeToTarget(0, 1, 30) < 999; }
};

TEST_F(FireOrderTest, RefusalsBeforeTheSlotLoop)
{
    // Each case runs its setUp on top of a fresh fixture. targetCleared asks for Target to end at
    // -1, otherwise it must keep the value the case gave it. firingCleared asks for FiringUnit to
    // be -1, and when it is false FiringUnit is not checked at all.
    struct Case {
        const char* name;
        void (*setUp)();
        std::int16_t shots;
        std::int16_t code;
        bool targetCleared;
        bool firingCleared;
    };
    const Case cases[] = {
        {"demolition without radio", [] { gUnit[0].UnitClass = 134; gUnit[0].Radio = 0; gUnit[0].Target = 1; }, -1,
         FireDemolitionNoRadio, false, false},
        {"demolition out of contact", [] { gUnit[0].UnitClass = 134; gUnit[0].ChqLink = 0; gUnit[0].Target = 1; }, -1,
         FireDemolitionNoContact, false, false},
        {"explosives at a hex", [] { Arm(0, 1, 4, 1); HexOrder(1001, 12, 12); }, -1, FireExplosivesAtHex, false,
         false},
        {"explosives in area fire", [] { Arm(0, 1, 4, 1); gUnit[0].Target = 1; AreaFireFlag = 1; }, -1,
         FireExplosivesAtHex, false, false},
        {"firer retreating", [] { gUnit[0].Status = 2; gUnit[0].Target = 1; }, -1, FireFirerBroken, false, false},
        {"firer not arrived", [] { gUnit[0].ReinforcementTurn = 3; gUnit[0].Target = 1; }, -1, FireNotArrived,
         false, false},
        {"aircraft already downed", [] {
             PlaceUnit(2, 12, 10, 1, 44, 7);
             gUnit[2].Armour[0][0] = 3;
             // Damage 3 equals the 3 in Armour[0][0], which marks the aircraft as down. The code
             // is FireBadFirer although it is the target that rules the order out.
             gUnit[2].Damage = 3;
             gUnit[0].Target = 2;
         }, -1, FireBadFirer, false, false},
        {"negative target", [] { HexOrder(-1, 12, 12); }, -1, FireNoTarget, true, false},
        {"negative target, stale hex off the map", [] { HexOrder(-1, 0, 0); }, -1, FireHexOffMap, false, false},
        {"negative target, no rounds", [] { Arm(0, 0, 1, 0); HexOrder(-1, 12, 12); }, -1, FireNoSuitableAmmo,
         true, true},
        {"no such unit", [] { gUnit[0].Target = 500; }, -1, FireNoTarget, true, false},
        {"hex on the outer ring", [] { HexOrder(1004, 39, 10); }, -1, FireHexOffMap, false, false},
        {"no fire order", [] { HexOrder(1005, 12, 12); }, -1, FireHexOrderImpossible, false, false},
        {"order code 1000", [] { HexOrder(1000, 12, 12); }, -1, FireHexOrderImpossible, false, false},
        {"pending mission", [] { HexOrder(1004, 12, 12); gUnit[0].ArtilleryDelay = 12; }, -1,
         FireHexOrderImpossible, false, false},
        {"firer not in use", [] { gUnit[0].InUse = 0; gUnit[0].Target = 1; }, -1, FireFirerNotInUse, true, false},
        {"no suitable rounds", [] { Arm(0, 0, 1, 0); PlaceUnit(2, 12, 10, 1, 13, 3); gUnit[0].Target = 2; }, 2,
         FireNoSuitableAmmo, true, true},
        {"own side", [] { PlaceUnit(2, 12, 10, 0, 68); gUnit[0].Target = 2; }, 2, FireOwnSide, false, false},
        {"no shots at all", [] { gUnit[0].Target = 1; }, 0, FireNoSuitableAmmo, true, true},
        {"hex beyond reach", [] { HexOrder(1004, 38, 30); }, 2, FireNoSuitableAmmo, true, true},
        {"unseen unit", [] { HillBetween(); gUnit[0].Target = 1; }, 2, FireBeyondReach, true, false},
        {"strike at an unseen unit", [] {
             HillBetween();
             // Only the class differs from the case above. Class 44 turns FireBeyondReach into
             // FireStrikeBeyondReach.
             gUnit[0].UnitClass = 44;
             gUnit[0].Target = 1;
         }, 2, FireStrikeBeyondReach, true, false},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, not once per case. Without this call a cleared
        // target, an emptied slot or the ridge would carry over into the next case.
        SetUp();
        c.setUp();
        // Read after the case's setUp and before the order, so that "kept" is judged against the
        // target this case gave.
        const std::int16_t target = gUnit[0].Target;
        EXPECT_EQ(FireAtTarget(0, c.shots), c.code) << c.name;
        EXPECT_EQ(static_cast<int>(gUnit[0].Target), c.targetCleared ? -1 : target) << c.name;
        if (c.firingCleared) {
            EXPECT_EQ(FiringUnit, -1) << c.name;
        }
        EXPECT_EQ(ShotFiredFlag, 0) << c.name;
        // A refusal must show nothing, except for the two codes for an unseen target, which may
        // leave lines on the display.
        EXPECT_TRUE(ShownLines().empty() || c.code == FireBeyondReach || c.code == FireStrikeBeyondReach) << c.name;
    }
}

// The counterpart of the table's "negative target, no rounds" case: there FiringUnit falls to -1,
// here the gun still has rounds and FiringUnit stays on the unit that was ordered.
TEST_F(FireOrderTest, NoTargetClearsTheTargetButKeepsTheFiringUnit)
{
    HexOrder(-1, 12, 12);
    EXPECT_EQ(FireAtTarget(0, -1), FireNoTarget);
    EXPECT_EQ(FiringUnit, 0);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1);
}

// The fixture places units 0 and 1, so 2 is the lowest number past the end. The other two calls
// try a negative number and one far too large.
TEST_F(FireOrderTest, ABadFirerNumberReadsNothing)
{
    EXPECT_EQ(FireAtTarget(-1, -1), FireBadFirer);
    EXPECT_EQ(FireAtTarget(2, -1), FireBadFirer);     // beyond UnitCount
    EXPECT_EQ(FireAtTarget(30000, -1), FireBadFirer);
}

// The ridge makes the order fail on sight, yet UndoMove.Unit has already gone from 0 to -1.
// Clearing the undo therefore has to come before the sight check.
TEST_F(FireOrderTest, AnOrderCancelsTheMoveUndoEvenWhenRefusedLater)
{
    HillBetween();
    gUnit[0].Target = 1;
    EXPECT_EQ(FireAtTarget(0, 2), FireBeyondReach);
    EXPECT_EQ(static_cast<int>(UndoMove.Unit), -1);
}

TEST_F(FireOrderTest, AreaFireAtAHexFiresAndPrintsTheRange)
{
    struct Case {
        int rangeCode;
        const char* line;
    };
    const Case cases[] = {{0, "print 18 14 range 300 yards\n\n"}, {1, "print 18 14 range 300 metres\n\n"},
                          {2, "print 18 14 range 6 hexes\n\n"}};
    for (const Case& c : cases) {
        SetUp();
        // Must follow SetUp, which puts the range code back to 0. The hex (11, 10) is 6 hexes
        // away: 300 in yards or metres, or plain 6 when the code is 2.
        gSettings.QDXRangeCode = static_cast<std::int16_t>(c.rangeCode);
        HexOrder(1004, 11, 10);
        EXPECT_EQ(FireAtTarget(0, 2), FireIndirect);
        EXPECT_EQ(ShotFiredFlag, 1);
        EXPECT_TRUE(Shown(std::string("print 18 4 ") + gUnit[0].Name + " firing"));
        EXPECT_TRUE(Shown(c.line)) << c.line;
        EXPECT_TRUE(Shown("follow 11 10"));  // the map shows the target hex
        EXPECT_EQ(static_cast<int>(gUnit[0].Spotter), 0);  // area fire makes the firer its own observer
    }
}

TEST_F(FireOrderTest, ABombardmentPrintsIndirectFireAndNoRange)
{
    Arm(0, 1, 3, 10);
    // Code 1001 takes the indirect wording where code 1004 prints a range. The loop below searches
    // each shown line for "range", so it catches one printed in any unit.
    HexOrder(1001, 30, 30);
    EXPECT_EQ(FireAtTarget(0, 2), FireIndirect);
    EXPECT_EQ(ShotFiredFlag, 1);
    EXPECT_TRUE(Shown("print 18 14 indirect fire\n\n"));
    for (const std::string& line : ShownLines()) EXPECT_EQ(line.find("range"), std::string::npos) << line;
}

// A hex order with code 1004 at a similar distance is refused with FireNoSuitableAmmo. A smoke
// mission is fired all the same. Only the returned code is checked here, not where the rounds
// land.
TEST_F(FireOrderTest, ASmokeMissionBeyondReachIsFiredAtTheLongestReach)
{
    gUnit[0].SmokeAmmo = 4;
    gUnit[0].RateOfFire = 4;
    HexOrder(1002, 38, 35);
    EXPECT_EQ(FireAtTarget(0, 2), FireSmokeRounds);
}

TEST_F(FireOrderTest, GrenadeSmokeReachesOneHexButAnApcFiresSmokeFurther)
{
    PlaceUnit(0, 5, 10, 0, 68);
    Arm(0, 0, 2, 10);
    gUnit[0].SmokeAmmo = 3;
    // Column 7 is two hexes from the firer, one more than grenades reach. The APC below gets the
    // same hex, so the different result comes from the unit and its weapon and not from the
    // distance.
    HexOrder(1003, 7, 10);
    EXPECT_EQ(FireAtTarget(0, 2), FireHexOrderImpossible);
    PlaceUnit(0, 5, 10, 0, 25, 3);  // an APC
    Arm(0, 0, 5, 10);
    gUnit[0].SmokeAmmo = 3;
    gUnit[0].RateOfFire = 4;
    HexOrder(1003, 7, 10);
    EXPECT_EQ(FireAtTarget(0, 2), FireSmokeRounds);
}

TEST_F(FireOrderTest, WithASingleSlotChosenTheOthersEndOutOfReach)
{
    Arm(0, 1, 3, 10);
    Arm(0, 2, 1, 10);
    Arm(0, 3, 3, 10);
    // SingleWeaponSlot counts from 1 while Arm counts from 0, so 2 picks the howitzer armed at
    // index 1. The returned code belongs to the last slot handled, so ShotFiredFlag is what tells
    // whether the order fired.
    SingleWeaponSlot = 2;
    HexOrder(1004, 11, 10);
    // Slot 2 fires; slot 4, handled last, leaves 9 although the order fired.
    EXPECT_EQ(FireAtTarget(0, 2), FireOutOfReach);
    EXPECT_EQ(ShotFiredFlag, 1);
}

TEST_F(FireOrderTest, TheTurretAndHullTurnTowardsAHex)
{
    // With TurretPicture at -1 the hull is expected to swing to the target together with the
    // turret facing. gLoc keeps the facing as a hex direction and gUnit as a bearing, so each is
    // compared with its own function.
    gLoc[0].TurretPicture = -1;
    gLoc[0].HullFacing = 3;
    HexOrder(1004, 5, 14);
    FireAtTarget(0, 2);
    EXPECT_EQ(static_cast<int>(gLoc[0].TurretFacing), HexDirections(nullptr, 5, 10, 5, 14));
    EXPECT_EQ(static_cast<int>(gLoc[0].HullFacing), HexDirections(nullptr, 5, 10, 5, 14));
    EXPECT_EQ(static_cast<int>(gUnit[0].HullFacing), BearingBetweenHexes(5, 10, 5, 14));
}

// This is the "unseen unit" order of the refusal table without the ridge: same target, same two
// shots, and now FireDirect.
TEST_F(FireOrderTest, AtASeenUnitTheOrderFiresDirect)
{
    if (!SightBuilt()) GTEST_SKIP() << "waits for the sight test";
    gUnit[0].Target = 1;
    EXPECT_EQ(FireAtTarget(0, 2), FireDirect);
    EXPECT_EQ(ShotFiredFlag, 1);
    EXPECT_TRUE(Shown("cursor  at "));
}

TEST_F(FireOrderTest, SmokeScreenStandsThreeQuartersOfTheWayToTheEnemy)
{
    Arm(0, 0, 1, 10);
    gUnit[0].SmokeAmmo = 2;
    gLoc[1].X = 13;
    gLoc[1].Y = 18;  // 8 rows down and 8 columns over
    LaySmokeScreen(0, 1);
    // midpoint (9, 14); halfway from it to the enemy (11, 16)
    EXPECT_EQ(+gUnit[0].TargetX, 11);
    EXPECT_EQ(+gUnit[0].TargetY, 16);
    EXPECT_EQ(static_cast<int>(gUnit[0].Spotter), 0);
}

// Each case breaks one condition of a screen that would otherwise be laid: an enemy only 4 hexes
// away, a firer of infantry class 68, or a warhead of 3 where the test above succeeds with 4.
TEST_F(FireOrderTest, NoSmokeScreenCloseByOrFromInfantryOrSmallGuns)
{
    struct Case {
        int unitClass, warhead, enemyX;
    };
    for (const Case& c : {Case{13, 4, 9}, Case{68, 4, 13}, Case{13, 3, 13}}) {
        SetUp();
        gUnit[0].UnitClass = static_cast<std::uint8_t>(c.unitClass);
        WeaponCache[1].Warhead = static_cast<std::uint8_t>(c.warhead);
        gLoc[1].X = static_cast<std::int16_t>(c.enemyX);
        LaySmokeScreen(0, 1);
        EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1) << c.unitClass;
    }
    // Unit 7 was not placed and -1 is no unit. Nothing is asserted, so these calls only need to
    // return.
    LaySmokeScreen(0, 7);
    LaySmokeScreen(-1, 1);
}

TEST_F(FireOrderTest, AHiddenFirerMayMakeTheTargetTurn)
{
    gLoc[0].Hidden = 1;
    gUnit[1].Experience = 100;
    gUnit[1].Speed = 2;
    // 50 or less, above 50, then 1 + 3 below min(50, 60)
    ScriptedRandom script({40, 60, 3});
    // The first argument is the unit that may turn, the second the firer it reacts to. All three
    // draws have to go its way before it turns.
    UnitReactionTest(1, 0);
    // The third limit depends on the range: 5 hexes halved in whole numbers is 2, so the draw is
    // asked for with 122.
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{99, 99, 5 / 2 + 120}));
    EXPECT_EQ(static_cast<int>(gLoc[1].TurretFacing), HexDirections(nullptr, 10, 10, 5, 10));
    // The turret bearing is expected 17 beyond the bearing to the firer, while the hex direction
    // in gLoc points straight at it.
    EXPECT_EQ(static_cast<int>(gUnit[1].TurretFacing), BearingBetweenHexes(10, 10, 5, 10) + 17);
    EXPECT_EQ(static_cast<int>(gLoc[1].HullFacing), HexDirections(nullptr, 10, 10, 5, 10));
}

TEST_F(FireOrderTest, ASeenFirerOrAVehicleTargetNeverTurnsIt)
{
    ScriptedRandom script({0, 99, 0});
    gLoc[1].TurretFacing = 4;
    UnitReactionTest(1, 0);  // the firer is not hidden: two draws and no turn
    EXPECT_EQ(static_cast<int>(gLoc[1].TurretFacing), 4);
    // The firer is hidden from here on, so what still holds the turn back is the vehicle flag. The
    // facing must remain the 4 set at the start.
    gUnit[1].IsVehicle = 1;
    gLoc[0].Hidden = 1;
    UnitReactionTest(1, 0);
    EXPECT_EQ(static_cast<int>(gLoc[1].TurretFacing), 4);
}

TEST_F(FireOrderTest, SoftTargets)
{
    struct Case {
        int unitClass, sideArmour;
        bool soft;
    };
    // Some classes settle the answer alone: 68 is soft even with side armour 50, and 0 is hard
    // even with none. Others go by the side armour, such as 148, which is hard at 5 and soft at 0,
    // or 13, hard at 30 and soft at 0.
    const Case cases[] = {{0, 0, false},  {68, 50, true},  {5, 20, true},  {2, 9, true},  {148, 5, false},
                          {148, 0, true}, {13, 30, false}, {13, 0, true},  {44, 0, true}, {109, 3, false}};
    for (const Case& c : cases) {
        PlaceUnit(2, 12, 10, 1, c.unitClass);
        gUnit[2].Armour[1][1] = static_cast<std::uint8_t>(c.sideArmour);
        EXPECT_EQ(IsSoftTarget(2), c.soft) << c.unitClass;
    }
    // An order at a hex counts as a soft target, so callers may pass Target without sorting out
    // the codes first. A missing target, -1, is not soft.
    EXPECT_TRUE(IsSoftTarget(1004));
    EXPECT_FALSE(IsSoftTarget(-1));
}

TEST_F(FireOrderTest, EngagementByAmmunitionAndTarget)
{
    struct Case {
        const char* name;
        std::int16_t target;
        int he, ap, heat, smoke, slot;
        bool engages;
    };
    PlaceUnit(2, 12, 10, 1, 13, 3);
    gUnit[2].Armour[1][1] = 30;  // a hard tank
    // Slot 1 holds the machine gun with warhead 1, the small weapon that may not lay smoke under
    // code 1003.
    Arm(0, 1, 5, 0);
    const Case cases[] = {
        {"smoke rounds", 1002, 0, 0, 0, 2, 0, true},   {"no smoke rounds", 1002, 5, 0, 0, 0, 0, false},
        {"lay smoke, first slot", 1003, 0, 0, 0, 2, 0, true}, {"lay smoke, small weapon", 1003, 0, 0, 0, 2, 1, false},
        {"bombard with HE", 1001, 5, 0, 0, 0, 0, true}, {"cluster with AP", 1006, 0, 3, 0, 0, 0, true},
        {"cluster without AP", 1006, 5, 0, 0, 0, 0, true}, {"hex without HE", 1004, 0, 3, 0, 0, 0, false},
        {"infantry with HE", 1, 5, 0, 0, 0, 0, true},  {"infantry with AP only", 1, 0, 5, 0, 0, 0, false},
        {"tank with AP", 2, 0, 5, 0, 0, 0, true},      {"tank with anything", 2, 1, 0, 0, 0, 0, true},
        {"tank with nothing", 2, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const int k = c.slot;
        // Every case writes all four round counts of its slot and the smoke count, so no rounds
        // are left from the case before and SetUp is not needed between cases.
        gUnit[0].Ammo[k][0] = static_cast<std::uint8_t>(c.he);
        gUnit[0].Ammo[k][1] = static_cast<std::uint8_t>(c.ap);
        gUnit[0].Ammo[k][2] = 0;
        gUnit[0].Ammo[k][3] = static_cast<std::uint8_t>(c.heat);
        gUnit[0].SmokeAmmo = static_cast<std::uint8_t>(c.smoke);
        EXPECT_EQ(CanEngageTarget(0, c.target, static_cast<std::int16_t>(k)), c.engages) << c.name;
    }
    // Numbers out of range answer false: a negative unit, and slot 4 where the last slot is 3.
    EXPECT_FALSE(CanEngageTarget(-1, 1, 0));
    EXPECT_FALSE(CanEngageTarget(0, 1, 4));
}

TEST_F(FireOrderTest, ShapedChargesAtInfantryAreKeptForCloseTargetsInReactionFire)
{
    // The weapon reaches 6 hexes, so the squad at 5 is within its range. The refusal that follows
    // comes from SpottingPassActive, not from the range. At 2 hexes the same shot is allowed
    // again.
    Weapon(6, 2, 3, 20, 6).Kill[0] = 4;  // a light anti-tank weapon
    WeaponCache[6].Penetration[1] = 222;
    Arm(0, 0, 6, 0, 6);
    EXPECT_TRUE(CanEngageTarget(0, 1, 0));
    SpottingPassActive = 1;
    EXPECT_FALSE(CanEngageTarget(0, 1, 0));  // 5 hexes: too far for reaction fire
    gLoc[1].X = 7;
    EXPECT_TRUE(CanEngageTarget(0, 1, 0));
    gUnit[0].Ammo[0][1] = 4;  // four rounds are kept back
    EXPECT_FALSE(CanEngageTarget(0, 1, 0));
}

// A negative second argument names a hex: the column with its sign changed, and the row in the
// third argument. So (-12, 10) is hex (12, 10), 7 hexes from the tank, and (-5, 10) is the tank's
// own hex at range 0. The answer 999 stands for no reach and also for a bad unit number.
TEST_F(FireOrderTest, WeaponRangeCheckOverAnOpenLine)
{
    EXPECT_EQ(WeaponRangeCheck(0, 1, 0), 5);
    EXPECT_EQ(WeaponRangeCheck(0, -12, 10), 7);
    EXPECT_EQ(WeaponRangeCheck(0, -5, 10), 0);
    EXPECT_EQ(WeaponRangeCheck(0, -5, 60), 50 > 40 ? 999 : 50);  // beyond the gun's 40
    EXPECT_EQ(WeaponRangeCheck(1000, 1, 0), 999);
    // Ten AP rounds are still in the slot, but they do not count against the squad, so the answer
    // is 999 and not 5.
    gUnit[0].Ammo[0][0] = 0;  // no HE: nothing reaches
    EXPECT_EQ(WeaponRangeCheck(0, 1, 0), 999);
}

// The second text is looked for inside the first, without regard to case on either side. A null
// first text gives false and is not read.
TEST_F(FireOrderTest, ContainsNoCase)
{
    EXPECT_TRUE(ContainsNoCase("M47 Dragon", "dragon"));
    EXPECT_TRUE(ContainsNoCase("DRAGON", "Drag"));
    EXPECT_FALSE(ContainsNoCase("TOW", "dragon"));
    EXPECT_FALSE(ContainsNoCase(nullptr, "a"));
}

TEST_F(FireOrderTest, ShotSoundTable)
{
    struct Case {
        int unitClass, weaponClass, warhead, kill, penetration, range;
        std::int16_t target;
        int sound;
    };
    // Neighbouring rows change one input to pin a boundary. For weapon class 7 with warhead 5 at a
    // unit, kill 10 gives sound 221 and kill 3 gives 212. For weapon class 1 fired by class 68,
    // kill 12 gives 208 and kill 11 gives 209.
    const Case cases[] = {
        {44, 7, 5, 10, 5, 5, 1, 23},    {13, 4, 2, 20, 0, 5, 1, 200},  {13, 4, 2, 16, 0, 5, 1, 213},
        {13, 4, 3, 1, 0, 5, 1, 213},    {13, 11, 2, 36, 0, 5, 1, 101}, {13, 11, 2, 8, 0, 5, 1, 80},
        {214, 6, 2, 3, 0, 5, 1, 6},     {223, 5, 1, 1, 0, 5, 1, 9},    {13, 14, 4, 1, 0, 5, 1001, 28},
        {13, 6, 2, 9, 0, 5, 1, 100},    {13, 6, 2, 5, 0, 5, 1, 213},   {68, 6, 1, 1, 0, 5, 1003, 21},
        {13, 7, 6, 3, 0, 50, 1001, 74}, {13, 7, 5, 10, 0, 50, 1, 221}, {13, 7, 5, 3, 0, 50, 1, 212},
        {13, 7, 7, 3, 0, 50, 1, 73},    {13, 7, 9, 3, 0, 50, 1, 74},   {13, 7, 4, 3, 0, 50, 1, 23},
        {68, 1, 1, 14, 0, 5, 1, 212},   {68, 1, 1, 12, 0, 5, 1, 208},  {68, 1, 1, 11, 0, 5, 1, 209},
        {68, 1, 1, 9, 0, 5, 1, 206},    {68, 1, 1, 6, 0, 5, 1, 51},    {68, 1, 1, 4, 0, 5, 1, 52},
    };
    for (const Case& c : cases) {
        gUnit[0].UnitClass = static_cast<std::uint8_t>(c.unitClass);
        gUnit[0].Target = c.target;
        // Weapon returns the record it has just filled, so kill and penetration have to be set
        // after the call. Unit class and target are overwritten in place, and the rest of unit 0
        // stays as SetUp left it.
        WeaponRecord& w = Weapon(9, c.weaponClass, c.warhead, 10, c.range);
        w.Kill[0] = static_cast<std::uint8_t>(c.kill);
        w.Penetration[0] = static_cast<std::uint8_t>(c.penetration);
        Arm(0, 2, 9, 1);
        EXPECT_EQ(ChooseShotSound(0, 2), c.sound) << c.unitClass << " " << c.weaponClass << " " << c.warhead;
    }
}

TEST_F(FireOrderTest, TheSlotsOwnSoundWinsWhenItExists)
{
    Arm(0, 2, 1, 1);
    gUnit[0].FireSound[2] = 77;
    EXPECT_EQ(ChooseShotSound(0, 2), 77);
    gUnit[0].FireSound[2] = 78;  // unknown to the sound file: the table decides
    EXPECT_NE(ChooseShotSound(0, 2), 78);
    gUnit[0].UnitClass = 215;    // a gunship always sounds 53
    // The slot still holds the unknown sound 78 at this point, so this shows the gunship's 53
    // taking the place of the table's choice.
    EXPECT_EQ(ChooseShotSound(0, 2), 53);
}

TEST_F(FireOrderTest, RiflesDrawForTheirSound)
{
    PlaceUnit(0, 5, 10, 0, 13, 3);  // unit kind 1
    Arm(0, 0, 2, 10);
    gUnit[0].Target = 1;
    WeaponCache[2].Kill[0] = 3;
    // A draw of 80 leads to sound 53. The check on the requests also fixes that the choice costs
    // exactly one draw with limit 99, since an extra one would shift each scripted roll that comes
    // after it.
    ScriptedRandom script({80});
    EXPECT_EQ(ChooseShotSound(0, 0), 53);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{99}));
}

TEST_F(FireOrderTest, ArmourAndInfantryBothPinnedEndTheEngagement)
{
    if (!SightBuilt()) GTEST_SKIP() << "waits for the sight test";
    gUnit[0].Status = 1;
    gUnit[1].Status = 1;
    gUnit[1].Suppression = 5;  // already suppressed, and every roll below misses: both stay Pinned
    gUnit[0].Target = 1;
    ScriptedRandom misses(std::vector<std::uint32_t>(100, 99));
    EXPECT_EQ(FireAtTarget(0, 2), FireDirect);
    // The engagement ends only if both sides are still pinned. If the squad's status had changed,
    // the two checks below would prove nothing, so the test stops here.
    ASSERT_EQ(+gUnit[1].Status, 1);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1);
    EXPECT_EQ(+gUnit[0].ShotsAtTarget, 255);
}

// The number of draws before the unmasking roll is not known in advance. Each pass therefore fires
// once with zeros to count the draws, rebuilds the same position, and fires again with only the
// last draw changed. A roll of 90 keeps the firer hidden and 91 reveals it.
TEST_F(FireOrderTest, AHiddenMissileFirerAtLongRangeRarelyShowsItself)
{
    if (!SightBuilt()) GTEST_SKIP() << "waits for the sight test";
    Weapon(6, 13, 3, 60, 60).SabotRange = 2;
    WeaponCache[6].Penetration[3] = 80;
    // Slot 0 is emptied so that the gun neither fires nor adds draws of its own. The last draw
    // then belongs to the missile.
    gUnit[0].WeaponSlot[0] = -1;
    Arm(0, 1, 6, 0, 0, 0, 4);
    PlaceUnit(2, 30, 10, 1, 13, 3);  // a tank 25 hexes away
    gUnit[2].Strength = 4;
    gUnit[2].Equipment = 1;
    gUnit[2].IsVehicle = 1;
    for (int f = 0; f < 9; ++f) gUnit[2].Armour[f][1] = 30;
    gLoc[0].Hidden = 1;
    gLoc[1].X = 39;  // the squad out of the way
    // The tank stands 25 hexes away, so visibility has to be raised to at least that for it to be
    // seen.
    ScenarioState.Visibility = 30;
    gPref[PREF_HIDDEN_FIRE] = 1;
    for (std::uint32_t roll : {90u, 91u}) {
        gLoc[0].Hidden = 1;
        gUnit[0].Target = 2;
        // Every other draw 0: no long flight, no launch smoke; the last draw is the unmasking roll.
        std::vector<std::uint32_t> draws(60, 0);
        ScriptedRandom script(draws);
        const std::int16_t first = FireAtTarget(0, 1);
        const std::size_t used = script.Used();
        ASSERT_EQ(first, FireMissilePath);
        // Also protects the index used - 1 below, which would wrap round if nothing had been
        // drawn.
        ASSERT_GT(used, 0u);
        // replay with the unmasking draw set
        SetUp();
        Weapon(6, 13, 3, 60, 60).SabotRange = 2;
        WeaponCache[6].Penetration[3] = 80;
        gUnit[0].WeaponSlot[0] = -1;
        Arm(0, 1, 6, 0, 0, 0, 4);
        PlaceUnit(2, 30, 10, 1, 13, 3);
        gUnit[2].Strength = 4;
        gUnit[2].Equipment = 1;
        gUnit[2].IsVehicle = 1;
        for (int f = 0; f < 9; ++f) gUnit[2].Armour[f][1] = 30;
        gLoc[1].X = 39;
        ScenarioState.Visibility = 30;
        gLoc[0].Hidden = 1;
        gPref[PREF_HIDDEN_FIRE] = 1;  // firing alone does not give the unit away
        gUnit[0].Target = 2;
        draws.assign(used, 0);
        draws[used - 1] = roll;
        ScriptedRandom replay(draws);
        EXPECT_EQ(FireAtTarget(0, 1), FireMissilePath);
        // Confirms that the changed draw really was the unmasking roll, the one asked for with
        // limit 99.
        EXPECT_EQ(replay.Requests().back(), 99);
        EXPECT_EQ(+gLoc[0].Hidden, roll > 90 ? 0 : 1) << roll;
    }
}

namespace {

// The line shown right after the first one that starts with `text`.
std::string LineAfter(const std::vector<std::string>& lines, const std::string& text)
{
    // Matches by prefix and takes the first hit. The bound i + 1 keeps the following line in
    // range, so a match on the very last line counts as not found. The fallback text then names
    // what was missing in the failure message.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind(text, 0) == 0) return lines[i + 1];
    return "(no " + text + ")";
}
} // namespace

// A missile launched after the gun of the same order has fired is a later launch: the launch
// always leaves smoke at the firer. The target is a soft vehicle, at which the gun fires directly.
TEST_F(FireOrderTest, AMissileAfterTheGunIsALaterLaunch)
{
    if (!SightBuilt()) GTEST_SKIP() << "waits for the sight test";
    Weapon(6, 13, 3, 60, 60).SabotRange = 2;
    WeaponCache[6].Penetration[3] = 80;
    Arm(0, 1, 6, 0, 0, 0, 4);
    ArmouredTarget();
    gUnit[2].Armour[FacingHullSide1][AmmoAP] = 0;  // soft, though the front the rounds strike is not
    // Taken before the order because only the growth matters: the launch has to add 10 to whatever
    // the hex already held.
    const int smoke = Cell(5, 10).SmokeFire;
    // Every roll 99: the gun misses, and Random(99) gives 0, so a first launch would leave no smoke.
    ScriptedRandom script(std::vector<std::uint32_t>(400, 99));
    EXPECT_EQ(FireAtTarget(0, 1), FireMissilePath);
    // The gun is in slot 0 and the missile in slot 1. The range line, 7 hexes at 50 yards, proves
    // that a shot came before the launch, and without it the smoke check would test a first
    // launch.
    ASSERT_TRUE(Shown("print 18 14 range 350 yards\n\n")) << "the gun fired first";
    ASSERT_TRUE(Shown("print 18 24 ATGM LAUNCH : Weapon 6"));
    EXPECT_EQ(Cell(5, 10).SmokeFire - smoke, 10);
}

// Under a stand-off attack the missile path clears the stand-off line before its own.
TEST_F(FireOrderTest, AStandOffShotClearsItsLineBeforeTheMissileFlies)
{
    if (!SightBuilt()) GTEST_SKIP() << "waits for the sight test";
    for (int weaponClass : {16, 17}) {
        SetUp();
        Weapon(7, weaponClass, 5, 60, 120).Penetration[3] = 80;
        gUnit[0].WeaponSlot[0] = -1;
        Arm(0, 1, 7, 0, 0, 0, 2);
        ArmouredTarget();
        gUnit[2].FireControl = 100;  // an anti-radiation missile needs a radar to home on
        // Set after SetUp and put back to 0 at the end of the pass, since the flag is global and
        // would otherwise turn later orders into stand-off attacks.
        StandOffAttackFlag = 1;
        ScriptedRandom script(std::vector<std::uint32_t>(400, 0));
        EXPECT_EQ(FireAtTarget(0, 1), FireMissilePath) << weaponClass;
        EXPECT_EQ(LineAfter(ShownLines(), "print 18 24 STANDOFF ATTACK"), "clear") << weaponClass;
        StandOffAttackFlag = 0;
    }
}

TEST_F(FireOrderTest, CodesOfOrdersAtSeenUnits)
{
    if (!SightBuilt()) GTEST_SKIP() << "waits for the sight test";
    struct Case {
        const char* name;
        void (*setUp)();
        std::int16_t code;
    };
    // The targets here can be seen, so each code comes from a later rule than sight: the kind of
    // rounds, the distance, the facing or the type of target.
    const Case cases[] = {
        {"soft target and only AP", [] { Arm(0, 0, 1, 0, 10); gUnit[0].Target = 1; }, FireSoftWithoutHe},
        {"close assault", [] {
             PlaceUnit(0, 5, 10, 0, 68);
             gUnit[0].Morale = 70;
             Arm(0, 0, 2, 20);
             // The tank is placed next to the infantry, and at one hex the order becomes a close
             // assault.
             PlaceUnit(2, 6, 10, 1, 13, 3);
             gUnit[2].Strength = 4;
             for (int f = 0; f < 9; ++f) gUnit[2].Armour[f][1] = 30;
             gUnit[0].Target = 2;
         }, FireCloseAssault},
        {"fortification arc", [] {
             gUnit[0].UnitClass = 0;
             gLoc[0].TurretPicture = -1;
             // The squad lies in the fortification's own row. With the hull facing 180 it falls
             // outside the arc.
             gUnit[0].HullFacing = 180;
             gUnit[0].Target = 1;
         }, FireFortArc},
        {"flame at a helicopter", [] {
             PlaceUnit(0, 5, 10, 0, 17, 3);
             Weapon(6, 9, 3, 12, 2).Kill[0] = 20;
             Arm(0, 0, 6, 10);
             // Two hexes away is just within the flame weapon's range of 2, so the refusal is due
             // to the target being an aircraft, even at altitude 0.
             PlaceUnit(2, 7, 10, 1, 53, 7);
             gUnit[2].IsAircraft = 1;
             gUnit[2].Altitude = 0;
             gUnit[2].Strength = 2;
             gUnit[0].Target = 2;
         }, FireFlameAtAircraft},
        {"strike aircraft without HE", [] {
             PlaceUnit(0, 5, 10, 0, 44, 7);
             Weapon(6, 11, 4, 20, 20).Penetration[1] = 40;
             // Four AP rounds and no HE. The strike aircraft finds no slot to use, although its
             // target is an armoured tank.
             Arm(0, 0, 6, 0, 4);
             PlaceUnit(2, 9, 10, 1, 13, 3);
             gUnit[2].Strength = 4;
             for (int f = 0; f < 9; ++f) gUnit[2].Armour[f][1] = 30;
             gUnit[0].Target = 2;
         }, FireNoSlot},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setUp();
        EXPECT_EQ(FireAtTarget(0, 2), c.code) << c.name;
    }
}

TEST_F(FireOrderTest, APanicAtPointBlankHoldsTheRemainingSlots)
{
    if (!SightBuilt()) GTEST_SKIP() << "waits for the sight test";
    gLoc[1].X = 6;
    gUnit[0].Morale = 0;
    gUnit[0].Experience = 0;
    // A second loaded slot gives the panic something to hold back. The single scripted value
    // serves both draws named below: it stays 200 under limit 201 and comes out as the lowest
    // result under limit 4.
    Arm(0, 1, 5, 20);
    gUnit[0].Target = 1;
    // Random(201) = 200 above nerve 0: a panic; RandomRange1(4) = 1: pushed back.
    ScriptedRandom script(std::vector<std::uint32_t>(200, 200));
    EXPECT_EQ(FireAtTarget(0, 2), FirePushedBack);
    EXPECT_EQ(PushBackFlag, 1);
    EXPECT_EQ(ShotFiredFlag, 1);
}

TEST_F(FireOrderTest, InfantryLaySmokeWithTheirFirstSlotOnly)
{
    PlaceUnit(0, 5, 10, 0, 68);
    Arm(0, 0, 2, 10);
    Weapon(6, 2, 4, 16, 6);
    Arm(0, 1, 6, 5);
    gUnit[0].SmokeAmmo = 3;
    gUnit[0].RateOfFire = 4;
    // The hex is next to the squad, within grenade reach, so distance is not the reason for the
    // refusal. The first slot may lay the smoke; the code returned is the one for slot 1, handled
    // after it.
    HexOrder(1003, 6, 10);
    EXPECT_EQ(FireAtTarget(0, 2), FireSmokeFirstSlotOnly);
}

TEST_F(FireOrderTest, AHiddenEnemyFiresWithoutTellingTheViewerWho)
{
    if (!SightBuilt()) GTEST_SKIP() << "waits for the sight test";
    // The squad (side 1) fires from cover at the tank; the viewer plays side 0.
    Weapon(6, 1, 1, 20, 8).Kill[0] = 3;
    Arm(1, 0, 6, 20);
    gUnit[1].Target = 0;
    gUnit[1].Experience = 60;
    gLoc[1].X = 9;
    gLoc[1].Hidden = 1;
    ViewingSide = 0;
    // The result matters to the loop below: it shows that the order did fire, so the missing
    // messages are due to hiding and not to a refusal.
    EXPECT_EQ(FireAtTarget(1, 1), FireDirect);
    for (const std::string& s : ShownLines()) {
        EXPECT_EQ(s.find("firing"), std::string::npos) << s;
        EXPECT_EQ(s.find("Hit Chance"), std::string::npos) << s;
    }
    display_.Clear();
    // Same firer and same target, now in view. The name appears, which shows that Hidden was what
    // suppressed it.
    gLoc[1].Hidden = 0;
    gUnit[1].Target = 0;
    EXPECT_EQ(FireAtTarget(1, 1), FireDirect);
    EXPECT_TRUE(Shown(std::string("print 18 4 ") + gUnit[1].Name + " firing"));
}

TEST_F(FireOrderTest, ALevelBomberDropsItsShortBombsOnlyOnTheHexBelowIt)
{
    struct Case {
        const char* name;
        int x;
        bool drops;
    };
    const Case cases[] = {{"the hex below", 5, true}, {"one hex ahead", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // With range 1 the hex ahead would be within reach by distance alone. The bomber is still
        // refused there with FireUnusableByAircraft and drops only on its own hex.
        Weapon(6, 11, 8, 48, 1).Penetration[0] = 96;  // a range-1 bomb load
        gUnit[0].UnitClass = 62;   // a level bomber
        Arm(0, 0, 6, 4);
        HexOrder(1001, c.x, 10);
        const std::int16_t result = FireAtTarget(0, 2);
        EXPECT_EQ(result == FireUnusableByAircraft, !c.drops) << result;
        EXPECT_EQ(ShotFiredFlag == 1, c.drops) << result;
    }
}

TEST_F(FireOrderTest, AnOrderRecordsItsMessagesForTheReplayAndNestedCallsKeepItOn)
{
    // The replay's recording switched on and off, in order.
    const auto recordCalls = [this] {
        // Keeps just the "record" lines, true for on and false for off, so the expected lists
        // below read as the sequence of switches.
        std::vector<bool> calls;
        for (const std::string& l : display_.lines)
            if (l.rfind("record ", 0) == 0) calls.push_back(l == "record 1");
        return calls;
    };
    HexOrder(1004, 11, 10);
    EXPECT_EQ(FireAtTarget(0, 2), FireIndirect);
    EXPECT_EQ(recordCalls(), (std::vector<bool>{true, false}));

    display_.Clear();
    EXPECT_EQ(FireAtTarget(-1, -1), FireBadFirer);
    EXPECT_TRUE(recordCalls().empty()) << "a refused firer records nothing";

    // The calls nest by depth: two starts reach 2 and switch recording on once, the first end goes
    // down to 1 and shows nothing, and the second reaches 0 and switches it off. A further end
    // must not push the depth below 0.
    CombatRecordDrawing(true);  // a detonation inside an order
    CombatRecordDrawing(true);
    CombatRecordDrawing(false);
    EXPECT_EQ(recordCalls(), (std::vector<bool>{true})) << "the inner end leaves the hooks on";
    CombatRecordDrawing(false);
    CombatRecordDrawing(false);  // one end too many is ignored
    EXPECT_EQ(recordCalls(), (std::vector<bool>{true, false}));
}

// The recording display keeps what a rule showed, as lines and as texts, in
// the order shown, and hands the display back when it goes.
TEST_F(FireOrderTest, TheRecordingDisplayKeepsTheMessagesOfAFireOrder)
{
    Display* const before = &CurrentDisplay();
    {
        // The inner display takes over as the current one when built and passes each call on to
        // the display beneath. The closing brace of this block destroys it, and the check after
        // the block relies on that.
        RecordingDisplay inner(CurrentDisplay());
        EXPECT_EQ(&CurrentDisplay(), &inner);
        HexOrder(1004, 11, 10);
        EXPECT_EQ(FireAtTarget(0, 2), FireIndirect);
        const std::string firing = std::string(gUnit[0].Name) + " firing";
        EXPECT_TRUE(inner.Shows("print 18 4 " + firing));
        EXPECT_TRUE(inner.Printed(firing));
        EXPECT_TRUE(inner.Shows("follow 11 10"));
        // The display beneath saw the same calls in the same order.
        EXPECT_EQ(inner.lines, display_.lines);
        // A line that was never shown gets the index one past the end. A missing "clear" therefore
        // fails the comparison below and cannot slip through.
        const auto at = [&](const std::string& line) {
            return std::find(inner.lines.begin(), inner.lines.end(), line) - inner.lines.begin();
        };
        EXPECT_LT(at("clear"), at("print 18 4 " + firing)) << "the bar is cleared before the message";
    }
    EXPECT_EQ(&CurrentDisplay(), before);
}
