// Battle records: slot allocation, freeing, walking and the shared tables.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

namespace {

// Drives the allocators, walkers and clean-up routines of the battle tables and checks the global
// arrays they leave behind. Allocation only finds and prepares a slot; the caller marks it InUse,
// and until then the slot still counts as free. The two helpers do both steps, and AddUnit also
// calls RecountUnits so that UnitCount covers the new unit. The cases share the global tables, so
// the slot numbers they expect hold only because SetUp empties those tables first.
class SlotTest : public ::testing::Test {
protected:
    // Formations and the two caches are zeroed apart from ClearUnitTables. Entries still in use
    // from an earlier case would shift the slot numbers and designations expected below.
    void SetUp() override
    {
        ClearUnitTables();
        std::memset(gForm, 0, sizeof gForm);
        std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
        std::memset(WeaponCache, 0, sizeof WeaponCache);
        MapWidth = 40;
        MapHeight = 40;
        ControlMode = 2;
    }

    // A unit the way a purchase makes one: allocated, filled, InUse set.
    static int AddUnit(int side)
    {
        // A side that is full gets -1, so the InUse write is guarded; without the guard it would
        // land before the start of gUnit.
        const int n = AllocateUnitSlot(static_cast<std::int16_t>(side));
        if (n >= 0) gUnit[n].InUse = 1;
        RecountUnits(-1);
        return n;
    }

    static int AddFormation(int side)
    {
        // Same contract as for units: -1 when the side has no formation left, otherwise a slot
        // that stays free until InUse is set.
        const int f = AllocateFormation(static_cast<std::int16_t>(side));
        if (f >= 0) gForm[f].InUse = 1;
        return f;
    }
};

TEST_F(SlotTest, AllocatedUnitIsZeroedWithLinksCleared)
{
    // Non-zero bytes go in first, so the zeros found later are the allocator's work and not left
    // from SetUp. InUse must go back to 0, or slot 0 would be passed over as taken.
    std::memset(&gUnit[0], 0x5A, sizeof gUnit[0]);
    gUnit[0].InUse = 0;
    const int n = AllocateUnitSlot(1);
    ASSERT_EQ(n, 0);
    const UnitRecord& u = gUnit[0];
    EXPECT_EQ(int(u.TypeSlot), -1);
    EXPECT_EQ(int(u.Passenger), -1);
    EXPECT_EQ(int(u.Carrier), -1);
    EXPECT_EQ(int(u.Target), -1);
    EXPECT_EQ(int(u.CrewLink), -1);
    EXPECT_EQ(int(u.LeaderLink), -1);
    // The two weapon arrays start differently: WeaponSlotCopy at -1, WeaponSlot at 0. Code that
    // tests for "no weapon" has to know which of them it reads.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(int(u.WeaponSlotCopy[k]), -1);
        EXPECT_EQ(int(u.WeaponSlot[k]), 0);
    }
    EXPECT_EQ(int(u.Side), 1);
    EXPECT_EQ(int(u.InUse), 0);
    EXPECT_EQ(int(u.Name[0]), 0);
    EXPECT_EQ(int(u.Reserved253[7]), 0);
    // Without InUse set the same slot comes back.
    EXPECT_EQ(AllocateUnitSlot(1), 0);
}

TEST_F(SlotTest, FiveHundredUnitsASide)
{
    // The limit belongs to the side, not to the table: side 0 fills slots 0 to 499 and is then
    // refused while 500 to 999 are still free. Side 1 goes on from 500 to 999.
    for (int i = 0; i < kMaxUnitsPerSide; ++i) ASSERT_EQ(AddUnit(0), i);
    EXPECT_EQ(AllocateUnitSlot(0), -1);
    EXPECT_EQ(AddUnit(1), 500);
    for (int i = 501; i < kMaxUnits; ++i) ASSERT_EQ(AddUnit(1), i);
    EXPECT_EQ(AllocateUnitSlot(1), -1);
    EXPECT_EQ(UnitCount, kMaxUnits);
    // RecountUnits returns the units in use of the side given, and -1 counts both sides.
    EXPECT_EQ(RecountUnits(0), 500);
    EXPECT_EQ(RecountUnits(-1), 1000);
}

TEST_F(SlotTest, LowestFreeSlotIsReused)
{
    // Slots are not divided between the sides: slot 2, freed by side 0, goes to side 1. That
    // allocation never sets InUse, so slot 2 is still free in the counts below.
    for (int i = 0; i < 5; ++i) AddUnit(0);
    RemoveUnit(2);
    EXPECT_EQ(AllocateUnitSlot(1), 2);
    // UnitCount follows the highest slot in use only.
    RemoveUnit(4);
    // RemoveUnit leaves UnitCount alone, so it is still 5. The recount finds slots 0, 1 and 3,
    // returns 3, and sets UnitCount to the highest slot plus one, 3 + 1 = 4.
    EXPECT_EQ(UnitCount, 5);
    EXPECT_EQ(RecountUnits(-1), 3);
    EXPECT_EQ(UnitCount, 4);
}

TEST_F(SlotTest, TwoHundredFormationsASide)
{
    for (int i = 0; i < kMaxFormationsPerSide; ++i) ASSERT_EQ(AddFormation(0), i);
    EXPECT_EQ(AllocateFormation(0), -1);
    // Side 0 holds slots 0 to 199, so side 1 begins at 200. Designations still run from 0 within a
    // side, which gives slot 399 the designation 199.
    for (int i = 0; i < kMaxFormationsPerSide; ++i) ASSERT_EQ(AddFormation(1), 200 + i);
    EXPECT_EQ(AllocateFormation(1), -1);
    EXPECT_EQ(int(gForm[399].Designation), 199);
}

TEST_F(SlotTest, DesignationFillsTheLowestGapOfTheSide)
{
    // Slots 0 to 3 get designations 0 to 3, and side 1 takes slot 4. Clearing c frees slot 2 and
    // designation 2 together; the next formation takes both, not the next higher designation 4.
    const int a = AddFormation(0), b = AddFormation(0), c = AddFormation(0), d = AddFormation(0);
    AddFormation(1);
    EXPECT_EQ(int(gForm[d].Designation), 3);
    ClearFormation(static_cast<std::int16_t>(c));
    const int e = AddFormation(0);
    EXPECT_EQ(e, c);
    EXPECT_EQ(int(gForm[e].Designation), 2);
    EXPECT_EQ(int(gForm[a].Designation), 0);
    EXPECT_EQ(int(gForm[b].Designation), 1);
    EXPECT_EQ(int(gForm[4].Designation), 0);  // side 1 counts on its own
    EXPECT_EQ(int(gForm[e].CommandUnit), -1);
    EXPECT_EQ(int(gForm[e].HigherHqUnit), -1);
}

TEST_F(SlotTest, FormationLetters)
{
    // Two-letter names have no zero digit, so the first letter is the quotient less one. For 399:
    // 399 = 15 * 26 + 9, the first letter has index 14, "O", the second index 9, "J".
    const int f = AddFormation(0);
    const struct {
        int designation;
        const char* letters;
    } cases[] = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {399, "OJ"}};
    for (const auto& c : cases) {
        gForm[f].Designation = static_cast<std::int16_t>(c.designation);
        EXPECT_STREQ(FormationLetters(static_cast<std::int16_t>(f)), c.letters) << c.designation;
    }
    // A formation not in use and a number outside 0 to 399 both give an empty string, never a null
    // pointer, so the result can be printed unchecked.
    gForm[f].InUse = 0;
    EXPECT_STREQ(FormationLetters(static_cast<std::int16_t>(f)), "");
    EXPECT_STREQ(FormationLetters(-1), "");
    EXPECT_STREQ(FormationLetters(400), "");
}

TEST_F(SlotTest, ClearFormationKeepsSideAndIgnoresBadNumbers)
{
    // Clearing is partial: name, level and InUse go to zero and HqUnit to -1, since 0 is a real
    // unit number. Side and MoraleMod survive.
    const int f = AddFormation(1);
    std::strcpy(gForm[f].Name, "Alpha");
    gForm[f].HqUnit = 7;
    gForm[f].Level = 3;
    gForm[f].MoraleMod = 9;
    ClearFormation(static_cast<std::int16_t>(f));
    EXPECT_EQ(int(gForm[f].InUse), 0);
    EXPECT_EQ(int(gForm[f].Name[0]), 0);
    EXPECT_EQ(int(gForm[f].HqUnit), -1);
    EXPECT_EQ(int(gForm[f].Level), 0);
    EXPECT_EQ(int(gForm[f].Side), 1);
    EXPECT_EQ(int(gForm[f].MoraleMod), 9);
    ClearFormation(-1);
    ClearFormation(400);
}

TEST_F(SlotTest, WalkingUnits)
{
    // Sides alternate, so a walk by side has to skip every other slot. The flag decides what
    // happens past the last match: true starts again from slot 0, false gives -1.
    AddUnit(0);  // 0
    AddUnit(1);  // 1
    AddUnit(0);  // 2
    AddUnit(1);  // 3
    EXPECT_EQ(FirstUnitOfSide(1), 1);
    EXPECT_EQ(NextUnitOfSide(0, 0, false), 2);
    EXPECT_EQ(NextUnitOfSide(0, 2, false), -1);
    EXPECT_EQ(NextUnitOfSide(0, 2, true), 0);
    EXPECT_EQ(NextUnit(3, true), 0);
    EXPECT_EQ(NextUnit(3, false), -1);
    // A start of -1 stands before slot 0, so a whole walk can begin there without a special case.
    EXPECT_EQ(NextUnit(-1, false), 0);
    RemoveUnit(1);
    // The only unit of a side: itself with wrap, none without.
    EXPECT_EQ(NextUnitOfSide(1, 3, true), 3);
    EXPECT_EQ(NextUnitOfSide(1, 3, false), -1);
    // The start need not be a unit in use: slot 1 has been removed, yet the walk goes on from it
    // to unit 3.
    EXPECT_EQ(NextUnitOfSide(1, 1, true), 3);
    RemoveUnit(3);
    // With no unit of the side left even a wrapping walk ends with -1.
    EXPECT_EQ(NextUnitOfSide(1, 0, true), -1);
    EXPECT_EQ(FirstUnitOfSide(1), -1);
}

TEST_F(SlotTest, WalkingFormationsWraps)
{
    // The formation walks take no wrap flag and always go round, in both directions.
    AddFormation(0);  // 0
    AddFormation(1);  // 1
    AddFormation(0);  // 2
    EXPECT_EQ(NextFormationOfSide(0, 0), 2);
    EXPECT_EQ(NextFormationOfSide(2, 0), 0);
    EXPECT_EQ(PreviousFormationOfSide(0, 0), 2);
    EXPECT_EQ(PreviousFormationOfSide(2, 0), 0);
    EXPECT_EQ(NextFormationOfSide(1, 1), 1);
    ClearFormation(1);
    // With no formation of the side the start number comes back unchanged, here 5, a slot not even
    // in use. The result is therefore not proof that the side has a formation.
    EXPECT_EQ(NextFormationOfSide(5, 1), 5);
    EXPECT_EQ(PreviousFormationOfSide(5, 1), 5);
}

TEST_F(SlotTest, DropUnitLeaderHandsCommandToFirstUnitStillInPlay)
{
    // Unit a is destroyed and b abandoned, so the search passes over both and settles on c. HqUnit
    // pointed at a as well and moves along with CommandUnit.
    const int f = AddFormation(0);
    const int a = AddUnit(0), b = AddUnit(0), c = AddUnit(0);
    for (int u : {a, b, c}) gUnit[u].Formation = static_cast<std::int16_t>(f);
    gForm[f].CommandUnit = static_cast<std::int16_t>(a);
    gForm[f].HqUnit = static_cast<std::int16_t>(a);
    gLeader[a].Active = 1;
    gLeader[a].Rank = 5;
    gUnit[a].Status = StatusDestroyed;
    gUnit[b].Status = StatusAbandoned;
    DropUnitLeader(static_cast<std::int16_t>(a), true);
    EXPECT_EQ(int(gLeader[a].Active), 0);
    EXPECT_EQ(int(gLeader[a].Rank), 0);
    EXPECT_EQ(int(gForm[f].CommandUnit), c);
    EXPECT_EQ(int(gForm[f].HqUnit), c);
}

TEST_F(SlotTest, DropUnitLeaderWithNobodyLeftKeepsHq)
{
    // The only other unit is burning, which counts as lost too, so CommandUnit becomes -1. HqUnit
    // named unit 42 and not the lost leader's unit, and stays.
    const int f = AddFormation(0);
    const int a = AddUnit(0), b = AddUnit(0);
    gUnit[a].Formation = gUnit[b].Formation = static_cast<std::int16_t>(f);
    gForm[f].CommandUnit = static_cast<std::int16_t>(a);
    gForm[f].HqUnit = 42;
    gLeader[a].Active = 1;
    gUnit[a].Status = StatusDestroyed;
    gUnit[b].Status = StatusDestroyedBurning;
    DropUnitLeader(static_cast<std::int16_t>(a), false);
    EXPECT_EQ(int(gForm[f].CommandUnit), -1);
    EXPECT_EQ(int(gForm[f].HqUnit), 42);
    // A leader already lost changes nothing.
    gForm[f].CommandUnit = static_cast<std::int16_t>(a);
    DropUnitLeader(static_cast<std::int16_t>(a), false);
    EXPECT_EQ(int(gForm[f].CommandUnit), a);
    DropUnitLeader(-1, false);
    DropUnitLeader(1000, false);
}

TEST_F(SlotTest, RemoveUnitFreesCacheSlotsNobodyElseUses)
{
    // A cache slot is freed only when no remaining unit refers to it: type 3 and weapon 8 belong
    // to a alone and go, weapon 7 is shared with b and stays.
    const int a = AddUnit(0), b = AddUnit(0);
    UnitTypeCache[3].InUse = 1;
    UnitTypeCache[4].InUse = 1;
    WeaponCache[7].InUse = 1;
    WeaponCache[8].InUse = 1;
    gUnit[a].TypeSlot = 3;
    gUnit[b].TypeSlot = 4;
    gUnit[a].WeaponSlotCopy[0] = 7;
    gUnit[b].WeaponSlotCopy[0] = 7;
    gUnit[a].WeaponSlotCopy[1] = 8;
    gLoc[a].X = 5;
    gLoc[a].Y = 6;
    // A unit's wreck is a map object of its own at kWreckObject plus the unit number, and has to
    // leave the map with the unit.
    gLoc[kWreckObject + a].X = 5;
    RemoveUnit(static_cast<std::int16_t>(a));
    EXPECT_EQ(int(gUnit[a].InUse), 0);
    EXPECT_EQ(int(UnitTypeCache[3].InUse), 0);
    EXPECT_EQ(int(UnitTypeCache[4].InUse), 1);
    EXPECT_EQ(int(WeaponCache[7].InUse), 1);   // unit b still carries it
    EXPECT_EQ(int(WeaponCache[8].InUse), 0);
    EXPECT_EQ(int(gLoc[a].X), -1);
    EXPECT_EQ(int(gLoc[a].Y), -1);
    EXPECT_EQ(int(gLoc[kWreckObject + a].X), -1);
    RemoveUnit(static_cast<std::int16_t>(a));  // not in use: nothing
    RemoveUnit(-1);
    RemoveUnit(1000);
}

TEST_F(SlotTest, ClearUnitTablesEmptiesUnitsObjectsAndLeaders)
{
    AddUnit(0);
    gLeader[0].Active = 1;
    ClearUnitTables();
    EXPECT_EQ(UnitCount, 0);
    EXPECT_EQ(int(gUnit[0].InUse), 0);
    EXPECT_EQ(int(gLeader[0].Active), 0);
    // The sampled numbers reach far beyond the 1000 units, because gLoc also holds tags, wrecks
    // and other objects. An emptied entry has -1 for both coordinates, not 0.
    for (int i : {0, 999, 2000, 31999}) {
        EXPECT_EQ(int(gLoc[i].X), -1);
        EXPECT_EQ(int(gLoc[i].Y), -1);
        EXPECT_EQ(int(gLoc[i].Hidden), 0xFF);
    }
}

TEST_F(SlotTest, RemoveCrewsAndLostUnitsTakesThemOffTheMap)
{
    // One unit for each way to be chosen or spared: a crew by its class, a destroyed unit by its
    // status, a sound unit, and a destroyed unit of the side not asked for.
    const int crew = AddUnit(0), dead = AddUnit(0), alive = AddUnit(0), other = AddUnit(1);
    gUnit[crew].UnitClass = kCrewClass;
    gUnit[crew].Status = StatusPinned;
    gUnit[dead].Status = StatusDestroyed;
    gUnit[other].Status = StatusDestroyed;
    for (int u : {crew, dead, alive, other}) {
        gLoc[u].X = 3;
        gLoc[u].Y = 3;
        gUnit[u].Suppression = 50;
        gUnit[u].Passenger = 9;
    }
    RemoveCrewsAndLostUnits(0);
    for (int u : {crew, dead}) {
        EXPECT_EQ(int(gLoc[u].X), -1);
        EXPECT_EQ(int(gUnit[u].NotYetArrived), 1);
        EXPECT_EQ(int(gUnit[u].Passenger), -1);
        EXPECT_EQ(int(gUnit[u].Suppression), 0);
    }
    // The pinned crew is made ready again, while the destroyed unit keeps its status and so still
    // counts as lost.
    EXPECT_EQ(int(gUnit[crew].Status), StatusReady);
    EXPECT_EQ(int(gUnit[dead].Status), StatusDestroyed);
    EXPECT_EQ(int(gLoc[alive].X), 3);
    EXPECT_EQ(int(gLoc[other].X), 3);
    EXPECT_EQ(int(gUnit[alive].Suppression), 50);
}

TEST(SharedTables, NationAndClassTables)
{
    EXPECT_STREQ(NationName[0], "West Germany");
    EXPECT_STREQ(NationName[44], "West Germany");
    EXPECT_STREQ(NationName[12], "U.S.Army");
    EXPECT_STREQ(NationName[57], "Bosnia-Herzegovina ");
    EXPECT_STREQ(NationName[92], "Paraguay");
    // Numbers without a nation carry their own number as text.
    EXPECT_STREQ(NationName[93], "93");
    EXPECT_STREQ(NationName[99], "99");
    EXPECT_STREQ(UnitClassName[0], "Fortifications");
    EXPECT_STREQ(UnitClassName[1], "Infantry");
    EXPECT_STREQ(UnitClassName[54], "Crew");
    EXPECT_STREQ(UnitClassName[55], "HQ");
    EXPECT_STREQ(UnitClassName[255], "Mortar");
    EXPECT_EQ(UnitClassKind[216], KindNone);
    EXPECT_EQ(UnitClassKind[13], KindArmoured);
    EXPECT_EQ(UnitClassKind[25], KindCarrier);
    EXPECT_EQ(UnitClassKind[1], KindInfantry);
    EXPECT_EQ(UnitClassKind[54], KindInfantry);
    EXPECT_EQ(UnitClassKind[4], KindInfantryWeapon);
    EXPECT_EQ(UnitClassKind[27], KindSoftTransport);
    EXPECT_EQ(UnitClassKind[10], KindOffMapOrBoat);
    EXPECT_EQ(UnitClassMoveType[1], 0);
    EXPECT_EQ(UnitClassMoveType[13], 3);
    EXPECT_EQ(UnitClassMoveType[42], 5);
    for (int c : {44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253})
        EXPECT_EQ(UnitClassMoveType[c], 7) << c;
    // Each class has a name, so a lookup by class number needs no null check.
    for (int c = 0; c < kUnitClasses; ++c) ASSERT_NE(UnitClassName[c], nullptr);
}

} // namespace
