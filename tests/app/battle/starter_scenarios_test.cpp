// The starter scenarios written for whole battles: loaded from a copy of the
// starter folder the way the opening menu loads them, then taken through the
// battle-start steps, so that what the battle tests lean on is checked here.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "formats/ob_layout.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/target_codes.h"
#include "game/data/save/slot_comments.h"
#include "game/data/shell/preferences_file.h"

#include "game/rules/combat/flight_common.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/combat/retreat.h"
#include "game/rules/map/line_trace.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/setup/battle_start_placement.h"

#include "game/screens/save/slot_screens.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

class StarterScenarios : public BattleTest {
protected:
    screen_test::StarterFolder folder{"battle_scenarios"};

    static int UnitOf(int side, const char* name)
    {
        for (int n = 0; n < kMaxUnits; ++n)
            if (gUnit[n].InUse && gUnit[n].Side == side && std::string(gUnit[n].Name).rfind(name, 0) == 0) return n;
        return -1;
    }
    // Side 1's stored barrages: each an off-map unit's, due at once, on a
    // hex at or beside a U.S. unit on the map (a tank when `onTanks`).
    static int OpeningBarrages(bool onTanks)
    {
        int barrages = 0;
        for (int n = 0; n < UnitCount; ++n) {
            const UnitRecord& u = gUnit[n];
            if (!u.InUse || u.Side != 1 || u.Target != kTargetBombardHex) continue;
            ++barrages;
            EXPECT_NE(+u.OffMap, 0) << u.Name;
            EXPECT_EQ(+u.ArtilleryDelay, 0) << u.Name;
            int nearest = 99;
            for (int m = 0; m < UnitCount; ++m) {
                const UnitRecord& t = gUnit[m];
                if (!t.InUse || t.Side != 0 || gLoc[m].X < 0 || (onTanks && UnitClassKind[t.UnitClass] != 1)) continue;
                nearest = std::min<int>(nearest, HexDistance(u.TargetX, u.TargetY, gLoc[m].X, gLoc[m].Y));
            }
            EXPECT_LE(nearest, 1) << u.Name << "'s barrage falls on no U.S. position";
        }
        return barrages;
    }
    static int FormationNamed(int side, const char* name)
    {
        for (int f = 0; f < kMaxFormations; ++f)
            if (gForm[f].InUse && gForm[f].Side == side && std::string(gForm[f].Name) == name) return f;
        return -1;
    }
    // Every platoon of the side answers to a company HQ that has a leader.
    static void ExpectCompanies(int side, int companies)
    {
        int seen = 0;
        for (int f = 0; f < kMaxFormations; ++f) {
            const FormationRecord& form = gForm[f];
            if (!form.InUse || form.Side != side) continue;
            const int hq = form.HqUnit;
            ASSERT_GE(hq, 0) << form.Name;
            EXPECT_EQ(int{gUnit[hq].Formation}, f) << form.Name;
            EXPECT_EQ(int{gLeader[hq].Active}, 1) << form.Name;
            EXPECT_EQ(int{gUnit[hq].LeaderLink}, hq) << form.Name;
            if (form.Level == 1) {
                ++seen;
                EXPECT_EQ(int{gUnit[hq].UnitClass}, 55) << form.Name;  // an HQ unit
                continue;
            }
            const int higher = form.HigherHqUnit;
            ASSERT_GE(higher, 0) << form.Name;
            EXPECT_EQ(int{gForm[gUnit[higher].Formation].Level}, 1) << form.Name;
        }
        EXPECT_EQ(seen, companies);
    }
    // The opening menu's steps after it loaded a scenario.
    static std::uint32_t FlagsAt(int x, int y) { return static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags); }
    // Hexes west of (or at and east of) the column that hold any of the flags.
    static int CountFlagged(std::uint32_t flags, int fromColumn, int toColumn)
    {
        int n = 0;
        for (int x = fromColumn; x <= toColumn; ++x)
            for (int y = 1; y < MapHeight - 1; ++y) n += (FlagsAt(x, y) & flags) != 0 ? 1 : 0;
        return n;
    }
    static void StartAsTheMenuDoes()
    {
        ScenarioState.ScenarioLoaded = 1;
        PrepareBattleUnits();
        ResetReinforcementUnits();
        PlaceUnitsAtBattleStart(-1);
    }
};

TEST_F(StarterScenarios, TheOpeningMenuListsBothBesideTheOthers)
{
    EXPECT_EQ(ListRowLabel(ListScenarios, 0), "Fulda Gap: U.S.Army vs Russia, 6/1985");
    EXPECT_EQ(ListRowLabel(ListScenarios, 3), "Hollfeld Ridge: hot-seat companies, 6/1985");
    EXPECT_EQ(ListRowLabel(ListScenarios, 4), "Ostheim Drop: airborne assault, 9/1986");
    EXPECT_EQ(ListRowLabel(ListScenarios, 5), "Werra Bridge: assault against the computer, 6/1985");
}

// Fulda Gap's three victory hexes are its only ones: a table slot left at
// (0, 0) would be a victory hex in the map's corner that both sides head for.
// Its assault brings the numbers an attack over open ground needs.
TEST_F(StarterScenarios, FuldaGapHoldsThreeVictoryHexesAndAnAssaultThatOutnumbersTheDefence)
{
    ASSERT_TRUE(LoadScenarioSlot(0));
    EXPECT_EQ(int{ScenarioState.Mission[0]}, 3);  // Defend
    EXPECT_EQ(int{ScenarioState.Mission[1]}, 0);  // Assault
    int placed = 0;
    for (int v = 0; v < kVictoryHexes; ++v) {
        const auto& t = ScenarioState.VictoryHexTable;
        if (t.X[v] == 222 && t.Y[v] == 222) continue;
        ++placed;
        EXPECT_TRUE(IsInsideMapBorder(t.X[v], t.Y[v])) << "victory hex " << v;
        EXPECT_EQ(int{t.Owner[v]}, 0) << "victory hex " << v;
    }
    EXPECT_EQ(placed, 3);
    int tanks[2] = {0, 0}, units[2] = {0, 0};
    for (int n = 0; n < UnitCount; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side > 1) continue;
        ++units[u.Side];
        tanks[u.Side] += UnitClassKind[u.UnitClass] == 1 ? 1 : 0;
    }
    EXPECT_GT(tanks[1], tanks[0]);
    EXPECT_GT(units[1], units[0]);
}

// Hunfeld Crossroads and its untitled copy: the Soviets hold three victory
// hexes and the computer's defence keeps to them (a stored battle gets no
// turn-1 holds); the advance starts out of their sight and must come to them.
TEST_F(StarterScenarios, HunfeldCrossroadsGivesTheDefenceHexesToHoldOutOfTheAdvancesSight)
{
    for (std::int16_t slot : {1, 2}) {
        ASSERT_TRUE(LoadScenarioSlot(slot)) << slot;
        EXPECT_EQ(int{ScenarioState.Mission[0]}, 1) << slot;  // Advance
        EXPECT_EQ(int{ScenarioState.Mission[1]}, 3) << slot;  // Defend
        int placed = 0;
        for (int v = 0; v < kVictoryHexes; ++v) {
            const auto& t = ScenarioState.VictoryHexTable;
            if (t.X[v] == 222 && t.Y[v] == 222) continue;
            ++placed;
            EXPECT_TRUE(IsInsideMapBorder(t.X[v], t.Y[v])) << "slot " << slot << " victory hex " << v;
            EXPECT_EQ(int{t.Owner[v]}, 1) << "slot " << slot << " victory hex " << v;
            EXPECT_GE(int{t.Value[v]}, 20) << "worth heading for";
        }
        EXPECT_EQ(placed, 3) << slot;
        for (int f = 0; f < kMaxFormations; ++f) {
            if (!gForm[f].InUse) continue;
            EXPECT_EQ(int{gForm[f].HoldOrders}, gForm[f].Side == 1 ? 99 : 0) << gForm[f].Name;
        }
        for (int n = 0; n < UnitCount; ++n)
            for (int m = 0; m < UnitCount; ++m) {
                if (!gUnit[n].InUse || !gUnit[m].InUse || gUnit[n].Side != 0 || gUnit[m].Side != 1) continue;
                if (gLoc[n].X < 0 || gLoc[m].X < 0) continue;
                EXPECT_GT(HexDistance(gLoc[n].X, gLoc[n].Y, gLoc[m].X, gLoc[m].Y), ScenarioState.Visibility)
                    << gUnit[n].Name << " sees " << gUnit[m].Name;
            }
    }
}

// An aircraft goes down once the damage it has taken reaches its first armour
// value: every fixed-wing aircraft of the starter OB files can take some before it falls,
// so a strike or a drop is not lost on its first hex.
TEST_F(StarterScenarios, TheStarterAircraftCanTakeDamageBeforeTheyGoDown)
{
    int aircraft = 0;
    for (std::int16_t nation : {11, 12}) {
        ASSERT_NE(LoadObFile(nation), nullptr) << nation;
        for (int e = 1; e < static_cast<int>(ob::kUnitName.count); ++e) {
            const std::uint8_t c = ObByte(ob::kUnitClass, e);
            if (ObByte(ob::kUnitName, e) == 0 || !FixedWingClasses(c)) continue;
            ++aircraft;
            EXPECT_GT(int{ObByte(ob::kUnitArmour, e)}, 0) << ObName(ob::kUnitName, e);
        }
    }
    EXPECT_GT(aircraft, 10);
    // The scenarios' own aircraft carry what their types give.
    ASSERT_TRUE(LoadScenarioSlot(1));
    ASSERT_GE(UnitOf(0, "A-10 Warthog"), 0);
    EXPECT_FALSE(AtDamageCapacity(gUnit[UnitOf(0, "A-10 Warthog")]));
    ASSERT_TRUE(LoadScenarioSlot(4));
    ASSERT_GE(UnitOf(1, "An-12 Cub"), 0);
    EXPECT_FALSE(AtDamageCapacity(gUnit[UnitOf(1, "An-12 Cub")]));
}

// Fulda Gap's platoons answer to commanders with leaders, so that a
// suppressed tank can rally; its defence holds its positions as a bought one
// does; its victory hexes are worth what the set-up gives defended ones; and
// the ridge before the U.S. start hides them from it.
TEST_F(StarterScenarios, FuldaGapsTanksCanRallyAndItsRidgeHidesTheVictoryHexesFromTheDefence)
{
    ASSERT_TRUE(LoadScenarioSlot(0));
    for (int f = 0; f < kMaxFormations; ++f) {
        const FormationRecord& form = gForm[f];
        if (!form.InUse) continue;
        ASSERT_GE(form.CommandUnit, 0) << form.Name;
        EXPECT_EQ(int{gLeader[form.CommandUnit].Active}, 1) << form.Name;
        EXPECT_EQ(int{form.HoldOrders}, form.Side == 0 ? 99 : 0) << form.Name;
    }
    int second = -1;
    for (int n = 0; n < UnitCount && second < 0; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == 1 && gUnit[n].FormationSlot == 1) second = n;
    ASSERT_GE(second, 0);
    const auto kept = std::to_array(gPref);
    ReadPreferences();  // the rally strengths the starter preferences give
    gUnit[second].Suppression = 20;
    {
        ScriptedRandom draws({0, 0, 0});
        EXPECT_TRUE(AttemptRally(static_cast<std::int16_t>(second), false)) << gUnit[second].Name;
    }
    std::copy(kept.begin(), kept.end(), std::begin(gPref));
    EXPECT_LT(+gUnit[second].Suppression, 20);
    const auto& t = ScenarioState.VictoryHexTable;
    for (int v = 0; v < 3; ++v) EXPECT_EQ(+t.Value[v], 153) << "valued as the set-up values a defended hex";
    for (int n = 0; n < UnitCount; ++n) {
        if (!gUnit[n].InUse || gUnit[n].Side != 0) continue;
        const MapObjectRecord& o = gLoc[n];
        for (int v = 0; v < 3; ++v) {
            const auto from = static_cast<std::int16_t>(gBlock[HexIndex(o.X, o.Y)].Level + 3);
            const auto to = static_cast<std::int16_t>(gBlock[HexIndex(t.X[v], t.Y[v])].Level + 3);
            EXPECT_LT(LineOfSightBothWays(o.X, o.Y, t.X[v], t.Y[v], from, to, 30, 1), 0)
                << gUnit[n].Name << " at " << o.X << "," << o.Y << " sees victory hex " << v;
        }
    }
}

// Fulda Gap's defence fights with the tanks of its day, whose sight is the
// daylight's, and the assault's battery carries its opening barrage on the
// U.S. tank line, since a stored battle gets no opening plan.
TEST_F(StarterScenarios, FuldaGapsDefenceHasNoThermalSightsAndTheAssaultOpensWithABarrage)
{
    ASSERT_TRUE(LoadScenarioSlot(0));
    int tanks = 0;
    for (int n = 0; n < UnitCount; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != 0 || UnitClassKind[u.UnitClass] != 1) continue;
        ++tanks;
        EXPECT_LE(+u.Vision, int{ScenarioState.Visibility}) << u.Name << " sees beyond the daylight";
    }
    EXPECT_EQ(tanks, 3);
    EXPECT_EQ(OpeningBarrages(true), 1);
}

TEST_F(StarterScenarios, WerraBridgeHoldsCarriersWithTheirSquadsHelicoptersEngineersAndAChargeOnTheBridge)
{
    ASSERT_TRUE(LoadScenarioSlot(5));
    EXPECT_EQ(int{ScenarioState.Mission[0]}, 3);  // Defend
    EXPECT_EQ(int{ScenarioState.Mission[1]}, 0);  // Assault
    int loadedCarriers = 0, helicopters = 0, engineers = 0;
    for (int n = 0; n < UnitCount; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse) continue;
        if (u.Side == 1 && u.IsVehicle && u.Passenger >= 0 && u.UnitClass != 53) ++loadedCarriers;
        if (u.UnitClass == 53 && u.Passenger >= 0) ++helicopters;
        if (u.UnitClass == 203) ++helicopters;
        if (u.UnitClass == 20) ++engineers;
    }
    EXPECT_EQ(loadedCarriers, 2);
    EXPECT_EQ(helicopters, 2);
    EXPECT_EQ(engineers, 2);
    const int charge = UnitOf(0, "Demo Charge");
    ASSERT_GE(charge, 0);
    EXPECT_EQ(int{gUnit[charge].UnitClass}, 134);
    EXPECT_NE(int{gUnit[charge].Radio}, 0);
    EXPECT_NE(int{gUnit[charge].ChqLink}, 0);
    EXPECT_NE(+gBlock[HexIndex(gLoc[charge].X, +gLoc[charge].Y)].TerrainFlags & 0x200, 0);  // a stone bridge
}

// Werra Bridge's team has the tanks of its day and holds its village as a
// bought defence does; each of the three Soviet batteries carries its
// opening barrage on a U.S. position, since a stored battle gets no opening
// plan.
TEST_F(StarterScenarios, WerraBridgesTeamHasNoThermalSightsAndTheBatteriesOpenOnItsPositions)
{
    ASSERT_TRUE(LoadScenarioSlot(5));
    for (int f = 0; f < kMaxFormations; ++f)
        if (gForm[f].InUse && gForm[f].Side == 0) {
            EXPECT_EQ(+gForm[f].HoldOrders, 99) << gForm[f].Name;
        }
    for (int n = 0; n < UnitCount; ++n) {
        const UnitRecord& u = gUnit[n];
        if (u.InUse && u.Side == 0 && UnitClassKind[u.UnitClass] == 1) {
            EXPECT_LT(+u.Vision, 40) << u.Name << " has thermal sights";
        }
    }
    EXPECT_EQ(OpeningBarrages(false), 3);
}

TEST_F(StarterScenarios, HollfeldRidgeIsAShortBattleOfTwoCompanies)
{
    ASSERT_TRUE(LoadScenarioSlot(3));
    EXPECT_EQ(int{ScenarioState.GameLength}, 3);
    EXPECT_EQ(int{ScenarioState.Nation[0]}, 12);
    EXPECT_EQ(int{ScenarioState.Nation[1]}, 11);
    ExpectCompanies(0, 1);
    ExpectCompanies(1, 1);
    std::set<int> owners;
    int hexes = 0;
    for (int v = 0; v < kVictoryHexes; ++v) {
        if (ScenarioState.VictoryHexTable.X[v] >= MapWidth) continue;
        ++hexes;
        owners.insert(ScenarioState.VictoryHexTable.Owner[v]);
    }
    EXPECT_EQ(hexes, 3);
    EXPECT_EQ(owners, (std::set<int>{0, 1, 2}));

    StartAsTheMenuDoes();
    // Every unit stands on the map, on its own side of the middle, within reach of the other side.
    for (int n = 0; n < UnitCount; ++n) {
        if (!gUnit[n].InUse) continue;
        const MapObjectRecord& o = gLoc[n];
        ASSERT_GE(int{o.X}, 0) << gUnit[n].Name;
        EXPECT_EQ(int{gUnit[n].NotYetArrived}, 0) << gUnit[n].Name;
        if (gUnit[n].Side == 0) EXPECT_LE(int{o.X}, 12) << gUnit[n].Name;
        else EXPECT_GE(int{o.X}, 20) << gUnit[n].Name;
    }
    EXPECT_GE(UnitOf(0, "M1A1"), 0);
    EXPECT_GE(UnitOf(1, "T-72B"), 0);
}

TEST_F(StarterScenarios, OstheimDropHoldsPointsABatteryAReinforcementAndParatroops)
{
    ASSERT_TRUE(LoadScenarioSlot(4));
    EXPECT_EQ(int{ScenarioState.Mission[0]}, 3);  // Defend
    EXPECT_EQ(gMineBuy2[0], 15);
    EXPECT_EQ(gMineBuy2[1], 0);
    ExpectCompanies(0, 1);
    ExpectCompanies(1, 1);

    const int battery = UnitOf(0, "155mm Battery");
    ASSERT_GE(battery, 0);
    EXPECT_EQ(int{gUnit[battery].OffMap}, 1);

    const int tanks = FormationNamed(0, "Tank Plt");
    ASSERT_GE(tanks, 0);
    int reinforcements = 0;
    for (int n = 0; n < UnitCount; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Formation != tanks) continue;
        ++reinforcements;
        EXPECT_EQ(int{u.ReinforcementTurn}, 2);
        EXPECT_EQ(int{u.ArrivalChance}, 100);
        EXPECT_EQ(int{u.EntryX}, 2);
        EXPECT_LT(int{u.EntryY}, MapHeight);
    }
    EXPECT_EQ(reinforcements, 2);

    // The ground counts for more than a few squads lost taking it.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(int{ScenarioState.VictoryHexTable.Value[v]}, 153) << v;
    // The computer's defence holds the U.S. hexes (a stored battle gets no
    // turn-1 holds); its tanks are a reserve it never releases by chance.
    for (const char* f : {"B Coy", "1 Plt"}) EXPECT_EQ(int{gForm[FormationNamed(0, f)].HoldOrders}, 99) << f;
    EXPECT_EQ(int{gForm[tanks].HoldOrders}, 98);
    // The assault's tank and rifle platoons are full platoons of three.
    for (const char* platoon : {"Tank Plt", "MR Plt"}) {
        const int f = FormationNamed(1, platoon);
        ASSERT_GE(f, 0) << platoon;
        int members = 0;
        for (int n = 0; n < UnitCount; ++n) members += gUnit[n].InUse && gUnit[n].Formation == f ? 1 : 0;
        EXPECT_EQ(members, 3) << platoon;
    }

    const int transport = UnitOf(1, "An-12");
    ASSERT_GE(transport, 0);
    EXPECT_EQ(int{gUnit[transport].UnitClass}, 60);
    EXPECT_EQ(int{gUnit[transport].IsAircraft}, 1);
    int stick = 0;
    for (int p = gUnit[transport].Passenger; p >= 0 && stick < 10; p = gUnit[p].Passenger) {
        EXPECT_EQ(std::string(gUnit[p].Name).rfind("VDV Para Sqd", 0), 0u);
        EXPECT_EQ(int{gUnit[p].UnitClass}, 96);  // parachute-trained
        EXPECT_EQ(int{gLoc[p].X}, -1);
        ++stick;
    }
    EXPECT_EQ(stick, 3);
    // The battle lasts long enough for the Soviet tanks, at the computer's
    // early pace of 3 hexes a turn, to reach each U.S. victory hex.
    const int t72 = UnitOf(1, "T-72B");
    ASSERT_GE(t72, 0);
    for (int v = 0; v < kVictoryHexes; ++v) {
        const auto& t = ScenarioState.VictoryHexTable;
        if (t.X[v] == 222 || t.Owner[v] != 0) continue;
        EXPECT_LE(HexDistance(gLoc[t72].X, gLoc[t72].Y, t.X[v], t.Y[v]), 3 * (ScenarioState.GameLength - 1))
            << "victory hex " << v;
    }

    StartAsTheMenuDoes();
    // Held back: the reinforcement leaves the map until its turn, the battery stays off it.
    for (int n = 0; n < UnitCount; ++n) {
        if (!gUnit[n].InUse || gUnit[n].Formation != tanks) continue;
        EXPECT_EQ(int{gLoc[n].X}, -1);
        EXPECT_EQ(int{gUnit[n].NotYetArrived}, 1);
    }
    EXPECT_EQ(int{gUnit[battery].NotYetArrived}, 1);
    EXPECT_EQ(int{gLoc[battery].X}, -1);
    EXPECT_GE(int{gLoc[transport].X}, 0);  // until the turn-0 preparation takes it into the air
}

// What the briefings describe stands on the maps, drawn: a road is a road
// picture as well as a road flag, a stream a stream picture.
TEST_F(StarterScenarios, HollfeldRidgeHasItsRidgeAndTheCrossroadsAt18_14)
{
    ASSERT_TRUE(LoadScenarioSlot(3));
    const int i = HexIndex(18, 14);
    EXPECT_NE(FlagsAt(18, 14) & Terrain::SecondaryRoad, 0u);
    EXPECT_NE(gRoad[i], -1);
    int roadNeighbours = 0;
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, 18, 14, nx, ny);
        roadNeighbours += (FlagsAt(nx, ny) & Terrain::SecondaryRoad) != 0 ? 1 : 0;
    }
    EXPECT_GE(roadNeighbours, 3) << "roads meet at the crossroads";
    // They run out to all four edges of the map.
    EXPECT_GT(CountFlagged(Terrain::SecondaryRoad, 1, 2), 0);
    EXPECT_GT(CountFlagged(Terrain::SecondaryRoad, MapWidth - 3, MapWidth - 2), 0);
    int north = 0, south = 0;
    for (int x = 1; x < MapWidth - 1; ++x) {
        north += (FlagsAt(x, 1) & Terrain::SecondaryRoad) != 0 ? 1 : 0;
        south += (FlagsAt(x, MapHeight - 2) & Terrain::SecondaryRoad) != 0 ? 1 : 0;
    }
    EXPECT_GT(north, 0);
    EXPECT_GT(south, 0);
    for (int y = 4; y <= 26; ++y) EXPECT_GE(int{gBlock[HexIndex(21, y)].Level}, 30) << "ridge crest, row " << y;
    EXPECT_EQ(int{gBlock[HexIndex(12, 14)].Level}, 0) << "the U.S. start below the ridge";
}

TEST_F(StarterScenarios, WerraBridgeHasItsStreamStoneBridgeAndVillageAndTheComputerDeploysTheAttack)
{
    ASSERT_TRUE(LoadScenarioSlot(5));
    int stream = 0, bridges = 0, bridgeX = -1, bridgeY = -1;
    for (int x = 1; x < MapWidth - 1; ++x)
        for (int y = 1; y < MapHeight - 1; ++y) {
            if ((FlagsAt(x, y) & Terrain::Stream) == 0) continue;
            stream += gRiver[HexIndex(x, y)] != -1 ? 1 : 0;
            if ((FlagsAt(x, y) & Terrain::StoneBridge) == 0) continue;
            ++bridges;
            bridgeX = x;
            bridgeY = y;
        }
    EXPECT_GE(stream, MapHeight - 2) << "the stream runs from edge to edge, drawn";
    EXPECT_EQ(bridges, 1);
    const int charge = UnitOf(0, "Demo Charge");
    ASSERT_GE(charge, 0);
    EXPECT_EQ(int{gLoc[charge].X}, bridgeX);
    EXPECT_EQ(int{gLoc[charge].Y}, bridgeY);
    EXPECT_GE(CountFlagged(Terrain::StoneBuilding | Terrain::WoodBuilding, 1, bridgeX - 1), 8) << "a village";
    for (int v = 0; v < 3; ++v) {
        EXPECT_LT(int{ScenarioState.VictoryHexTable.X[v]}, bridgeX) << "held beyond the stream";
        EXPECT_EQ(+ScenarioState.VictoryHexTable.Value[v], 153) << "valued as the set-up values a defended hex";
    }
    EXPECT_EQ(int{gCompDeploy[0]}, 0);
    EXPECT_EQ(int{gCompDeploy[1]}, 1);
    // The defenders cannot see the attackers' start: no opening shots.
    for (int n = 0; n < UnitCount; ++n)
        for (int m = 0; m < UnitCount; ++m) {
            if (!gUnit[n].InUse || !gUnit[m].InUse || gUnit[n].Side != 0 || gUnit[m].Side != 1 || gLoc[m].X < 0) continue;
            EXPECT_GT(HexDistance(gLoc[n].X, gLoc[n].Y, gLoc[m].X, gLoc[m].Y), ScenarioState.Visibility)
                << gUnit[n].Name << " sees " << gUnit[m].Name;
        }
}

TEST_F(StarterScenarios, OstheimDropHasItsVillageAndTheTransportItsDropZone)
{
    ASSERT_TRUE(LoadScenarioSlot(4));
    EXPECT_GE(CountFlagged(Terrain::StoneBuilding | Terrain::WoodBuilding, 17, 25), 5) << "the village";
    EXPECT_EQ(CountFlagged(Terrain::StoneBuilding | Terrain::WoodBuilding, 1, 16), 0) << "the U.S. hexes lie west of it";
    // The assault's battery plans its opening barrage on the middle of the
    // U.S. rifle line, as the transport carries its drop zone.
    const int guns = UnitOf(1, "152mm Battery");
    ASSERT_GE(guns, 0);
    EXPECT_EQ(int{gUnit[guns].OffMap}, 1);
    EXPECT_EQ(int{gUnit[guns].Target}, kTargetBombardHex);
    EXPECT_EQ(int{gUnit[guns].ArtilleryDelay}, 0);
    int underFire = 0;
    for (int n = 0; n < UnitCount; ++n)
        underFire += gUnit[n].InUse && std::string(gUnit[n].Name).rfind("Rifle Sqd", 0) == 0 &&
                     gLoc[n].X == gUnit[guns].TargetX && gLoc[n].Y == gUnit[guns].TargetY;
    EXPECT_EQ(underFire, 1) << "the barrage falls on a U.S. rifle squad";

    const int transport = UnitOf(1, "An-12");
    ASSERT_GE(transport, 0);
    EXPECT_EQ(int{gUnit[transport].Target}, int{kTargetBombardHex});
    EXPECT_TRUE(IsInsideMapBorder(gUnit[transport].TargetX, gUnit[transport].TargetY));
}

TEST_F(StarterScenarios, EachScenarioCarriesOnlyItsOwnFormations)
{
    for (int slot : {0, 1, 3, 4, 5}) {
        ASSERT_TRUE(LoadScenarioSlot(static_cast<std::int16_t>(slot))) << slot;
        for (int f = 0; f < kMaxFormations; ++f) {
            if (!gForm[f].InUse) continue;
            int members = 0;
            for (int n = 0; n < kMaxUnits; ++n) members += gUnit[n].InUse && gUnit[n].Formation == f ? 1 : 0;
            EXPECT_GT(members, 0) << "slot " << slot << " formation " << gForm[f].Name;
        }
    }
}

} // namespace
