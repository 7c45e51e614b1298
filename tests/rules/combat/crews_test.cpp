/*
 * Checks crews leaving and remounting vehicles, units drowning at the end of a turn, and engineers
 * clearing charges, mines and obstacles. Units are placed under fixed numbers, one rule is called,
 * and the global unit, object and hex records are read back. Obstacles are described twice, by a
 * grid value for the hex and by an object holding the amount left, so the tests fill in both.
 * Scripted draws decide the engineers' luck, and the count of draws used shows whether any work
 * was tried.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/records/records_tables.h"

#include "game/rules/combat/crews.h"
#include "game/rules/combat/engineers.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/turn/mine_detection.h"
#include "game/rules/turn/wrecks.h"

#include "tests/common/step_fixture.h"

namespace {

class CrewsTest : public StepTest {
protected:
    static UnitRecord& Put(int n, int x, int y, int side = 0, int unitClass = 1, int moveClass = 0)
    {
        return PlaceStandingUnit(n, x, y, side, unitClass, moveClass);
    }
};

// The tank is routed, yet without the force argument its crew stays aboard; -1 reports that no
// crew unit was made.
TEST_F(CrewsTest, AMobileVehicleNeverBailsOutUnlessForced)
{
    UnitRecord& t = Put(0, 10, 10, 0, 13, 3);
    t.Equipment = 1;
    t.Status = StatusRouted;
    EXPECT_EQ(BailOutCrew(0, false, 0), -1);
    EXPECT_EQ(+gUnit[0].Status, StatusRouted);
}

// Bailing out is all or nothing. The free slot has to be found before the gun is touched, or a
// failure would leave it without turret, load or men and with no crew unit to show for them.
TEST_F(CrewsTest, ACrewWithNoFreeSlotLeavesTheVehicleAsItWas)
{
    // Side 0 already has its 500 units: no slot for a crew.
    for (int n = 2; n < 502; ++n)
        Put(n, 30, 30);
    UnitRecord& g = Put(0, 10, 10, 0, 9);
    g.Equipment = 1;
    g.Speed = 0;
    g.Status = StatusRouted;
    // Carrier and load point at each other, here 0 to 1 and 1 to 0, so both ends are checked
    // afterwards.
    g.Passenger = 1;
    gLoc[0].TurretPicture = 77;
    UnitRecord& p = Put(1, -1, -1);
    p.Carrier = 0;
    EXPECT_EQ(BailOutCrew(0, true, 0), -1);
    // The gun keeps its turret picture, its load and its men.
    EXPECT_EQ(+gLoc[0].TurretPicture, 77);
    EXPECT_EQ(+gUnit[0].Passenger, 1);
    EXPECT_EQ(+gUnit[1].Carrier, 0);
    EXPECT_EQ(+gUnit[0].Strength, 8);
    EXPECT_EQ(+gUnit[0].Status, StatusRouted);
}

// Vehicle number -1 makes the rule look for a hulk itself. The crew at (11, 10) stands next to
// both, so only the side tells them apart. On success the crew's three men become the vehicle's
// strength and the crew's unit record is freed.
TEST_F(CrewsTest, ACrewNeverMountsAnEnemyHulk)
{
    UnitRecord& enemy = Put(0, 10, 10, 1, 13, 3);
    enemy.Status = StatusAbandoned;
    enemy.Strength = 0;
    UnitRecord& c = Put(1, 11, 10);
    c.ObIndex = kCrewObEntry;
    c.Strength = 3;
    EXPECT_EQ(RemountCrew(-1, 1, 1), -1);
    EXPECT_EQ(+gUnit[0].Status, StatusAbandoned);
    EXPECT_EQ(+gUnit[0].Side, 1);
    EXPECT_EQ(+gUnit[1].InUse, 1);
    // Its own side's hulk beside it is taken.
    UnitRecord& own = Put(2, 12, 10, 0, 13, 3);
    own.Status = StatusAbandoned;
    own.Strength = 0;
    EXPECT_EQ(RemountCrew(-1, 1, 1), 2);
    EXPECT_EQ(+gUnit[2].Strength, 3);
    EXPECT_EQ(+gUnit[1].InUse, 0);
}

// The crew stands thirty columns from its tank, far beyond a normal remount, and the links in both
// directions are what pair them. Its four men move into the tank and its record is freed; the unit
// that is not core is released as well.
TEST_F(CrewsTest, AtACampaignsEndCoreCrewsRemountFromAnyDistanceAndOthersLeave)
{
    UnitRecord& v = Put(0, 5, 5, 0, 13, 3);
    v.Status = StatusAbandoned;
    v.Strength = 0;
    v.Equipment = 1;
    v.CoreUnit = 1;
    UnitRecord& c = Put(1, 35, 35);
    c.ObIndex = kCrewObEntry;
    c.Strength = 4;
    c.CoreUnit = 1;
    v.CrewLink = 1;
    c.CrewLink = 0;
    Put(2, 20, 20);  // not a core unit
    EndBattleUnitStatus();
    EXPECT_EQ(+ScenarioState.Turn, 99);
    EXPECT_EQ(+gUnit[0].Strength, 4);
    EXPECT_EQ(+gUnit[0].CoreUnit, 1);
    EXPECT_EQ(+gUnit[1].InUse, 0);
    EXPECT_EQ(+gUnit[2].InUse, 0);
}

// One row describes a hex and the unit standing in it. The level is the depth: -2 drowns a vehicle
// and -1 does not.
struct DrownCase {
    const char* name;
    std::uint32_t flags;
    int level;
    int unitClass;
    int moveClass;
    bool drowns;
};

class DrownTable : public CrewsTest, public ::testing::WithParamInterface<DrownCase> {};

// The unit stands in the hex before the end-of-turn rule runs; any status from StatusDestroyed
// upwards counts as drowned.
TEST_P(DrownTable, Outcome)
{
    const DrownCase& c = GetParam();
    SetFlags(10, 10, c.flags);
    Cell(10, 10).Level = static_cast<std::int16_t>(c.level);
    Put(0, 10, 10, 0, c.unitClass, c.moveClass);
    DrownUnitsInDeepWater();
    EXPECT_EQ(+gUnit[0].Status >= StatusDestroyed, +c.drowns);
}

// Each row after the first changes one thing about the deep-water case: the depth, an added
// terrain flag or the kind of unit. The names become test names, where GoogleTest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EndOfTurn, DrownTable,
    ::testing::Values(DrownCase{"deep_water", Terrain::Water, -2, 13, 3, true},
                      DrownCase{"shallow_water", Terrain::Water, -1, 13, 3, false},
                      DrownCase{"bridge", Terrain::Water | Terrain::WoodBridge, -2, 13, 3, false},
                      DrownCase{"stream", Terrain::Water | Terrain::Stream, -2, 13, 3, false},
                      DrownCase{"swamp", Terrain::Water | Terrain::Swamp, -2, 13, 3, false},
                      DrownCase{"hovercraft", Terrain::Water, -2, 239, 3, false},
                      DrownCase{"aircraft", Terrain::Water, -2, 44, 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of calls is the point: demolition leaves the hidden charge alone, detection uncovers
// it, and the same demolition call then destroys it. One script of zeros serves all three calls,
// so luck does not explain the difference.
TEST_F(CrewsTest, HiddenChargesAreFoundOnlyByDetection)
{
    UnitRecord& e = Put(0, 10, 10, 0, 20);  // engineers
    e.Status = StatusReady;
    gLoc[0].HullFacing = 0;
    UnitRecord& d = Put(1, 10, 10, 1, 134);
    d.WeaponActive[0] = 1;
    gLoc[1].Hidden = 1;
    ScriptedRandom draws(std::vector<std::uint32_t>(50, 0));
    DemolitionPhase(0);
    EXPECT_EQ(+gUnit[1].Status, StatusReady);  // the phase works only on visible charges
    DetectMinesAndCharges(0);
    EXPECT_EQ(+gLoc[1].Hidden, 0);
    DemolitionPhase(0);
    EXPECT_EQ(+gUnit[1].Status, StatusDestroyed);
    EXPECT_EQ(+gUnit[1].WeaponActive[0], 0);
}

// Engineers on a known minefield of three mines at (9, 10).
struct MineCase {
    // The engineers stand in row 10 at column x. Facing 3 looks west, so from column 10 it points
    // at the field in column 9, while facing 0 does not. Inside the field the facing does not
    // matter.
    const char* name;
    int x;
    int facing;
    bool known;
    bool cleared;
};

class MineTable : public CrewsTest, public ::testing::WithParamInterface<MineCase> {};

TEST_P(MineTable, Outcome)
{
    const MineCase& c = GetParam();
    const int h = HexIndex(9, 10);
    gMine[h] = 1;
    gMineDetect[h] = c.known;
    // This object holds the field's position and, in TurretFacing, its three mines. It has to
    // agree with the grid value set above, since the clearing rule works with both.
    MapObjectRecord& m = gLoc[5221];
    m.X = 9;
    m.Y = 10;
    m.TurretFacing = 3;
    m.Side = 1;
    Put(0, c.x, 10, 0, 20);
    gLoc[0].HullFacing = static_cast<std::int16_t>(c.facing);
    // A lift (100 > 0, 0 below Morale, 1 above Suppression), then 9 clears the rest.
    ScriptedRandom draws({100, 0, 0, 1, 9});
    ClearMines(0);
    EXPECT_EQ(gMine[h] == 0, +c.cleared);
}

INSTANTIATE_TEST_SUITE_P(EndOfTurn, MineTable,
                         ::testing::Values(MineCase{"facing_it", 10, 3, true, true},
                                           MineCase{"facing_away", 10, 0, true, false},
                                           MineCase{"not_yet_found", 10, 3, false, false},
                                           MineCase{"standing_in_it", 9, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A known minefield whose object is gone has nothing to lift, but the party is still shown at
// its work: the map centres on it, without a full redraw, and the bar is cleared.
TEST_F(CrewsTest, EngineersOnAMinefieldWithoutItsObjectAreStillShown)
{
    for (bool object : {false, true}) {
        SCOPED_TRACE(object ? "with the field's object" : "without it");
        // The recorded lines are cleared on each pass, or the second would count the first one's
        // centring too.
        display_.Clear();
        const int h = HexIndex(9, 10);
        gMine[h] = 1;
        gMineDetect[h] = 1;
        // Column -1 takes the object off the map, so the grid still reports a field that has no
        // object.
        gLoc[5221].X = object ? 9 : -1;
        gLoc[5221].Y = object ? 10 : -1;
        gLoc[5221].TurretFacing = 3;
        Put(0, 9, 10, 0, 20);
        ScriptedRandom draws(std::vector<std::uint32_t>(50, 0));  // nothing is lifted, nothing goes off
        ClearMines(0);
        EXPECT_TRUE(display_.Shows("centre 9 10 0 -1"));
        EXPECT_EQ(display_.Count("centre"), 1);
        EXPECT_EQ(gMine[h], 1);
    }
}

TEST_F(CrewsTest, AWorkHexBeyondTheMapEdgeIsSkipped)
{
    // An engineer on the left edge facing west: its work hex lies off the map.
    Put(0, 0, 10, 0, 20);
    gLoc[0].HullFacing = 3;
    ScriptedRandom draws(std::vector<std::uint32_t>(20, 0));
    ClearMines(0);
    ClearDragonTeeth(0);
    ClearWire(0);
    // No draw used means that all three rules turned the hex down before trying any work on it,
    // and so never used a position off the map.
    EXPECT_EQ(draws.Used(), 0u);
}

// The squad stands in the obstacle's own hex, so neither distance nor facing can be the reason;
// only its class keeps it from working. Both the grid value and the amount of 5 in the object must
// stay as they were.
TEST_F(CrewsTest, ARifleSectionNeverTouchesDragonsTeeth)
{
    const int h = HexIndex(10, 10);
    gDragon[h] = 1;
    MapObjectRecord& t = gLoc[2021];
    t.X = 10;
    t.Y = 10;
    t.TurretFacing = 5;
    Put(0, 10, 10, 0, 1);
    ScriptedRandom draws(std::vector<std::uint32_t>(50, 49));
    ClearDragonTeeth(0);
    EXPECT_EQ(gDragon[h], 1);
    EXPECT_EQ(+t.TurretFacing, 5);
}

}  // namespace
