// The deployment's rules: the set-up line of each side, which click places
// which unit, a whole formation around the cursor, the new-HQ assignment,
// digging in, broken bridges and the victory-hex flags.
#include <cstdio>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/flow/turn_state.h"
#include "game/data/records/records_names.h"

#include "game/rules/battle/deployment_rules.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/battle/auxiliary_status.h"
#include "game/screens/battle/deployment.h"

#include "tests/common/small_battle.h"

namespace {

// The first unit class of a kind and movement type.
int ClassOf(int kind, int move)
{
    // The search starts at 1, so class 0 is never returned. The demolition class is skipped even
    // when kind and movement match, because placement gives it a limit of its own and it could not
    // stand in for ordinary infantry.
    for (int c = 1; c < kUnitClasses; ++c)
        if (UnitClassKind[c] == kind && UnitClassMoveType[c] == move && c != kDemolitionClass) return c;
    // -1 means no class matched; callers must assert on the result before using it as a class
    // number.
    return -1;
}

// Every test starts on a freshly reset battle of full map size and takes its unit classes from the
// class tables by kind and movement, so no class number is written into the tests.
class DeploymentRules : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // One test switches this global on. It is cleared here and again in TearDown, because in
        // the editor units may be placed anywhere and the line checks would no longer hold.
        InScenarioEditor = 0;
        ResetBattle(kMapColumns, kMapRows);
        infantry = ClassOf(KindInfantry, 0);
        tank = ClassOf(KindArmoured, 3);
        truck = ClassOf(KindSoftTransport, 1);
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs with a
        // class of -1.
        ASSERT_GT(infantry, 0);
        ASSERT_GT(tank, 0);
        ASSERT_GT(truck, 0);
    }
    void TearDown() override
    {
        InScenarioEditor = 0;
        RulesTest::TearDown();
    }
    int infantry = -1, tank = -1, truck = -1;
};

TEST_F(DeploymentRules, TheLineStandsBackFromTheCentreForAttackers)
{
    // The expected lines fit a centre column of 80 with an offset of 32 for missions 0 and 1 and
    // of 0 for missions 2 and 3: edge 0 gives 80 - 32 = 48, edge 1 gives 80 + 32 = 112.
    struct Case {
        int mission, edge, line;
    } cases[] = {
        {0, 0, 48}, {0, 1, 112}, {1, 0, 48}, {2, 0, 80}, {3, 0, 80}, {3, 1, 80},
    };
    for (const Case& c : cases) {
        ScenarioState.Mission[0] = static_cast<std::uint8_t>(c.mission);
        // The offset depends on the side's mission, so the mission has to be written before this
        // call.
        const std::int16_t offset = DeploymentLineOffset(0);
        EXPECT_EQ(ComputeDeploymentLine(0, static_cast<std::uint8_t>(c.edge), offset), c.line)
            << "mission " << c.mission << " edge " << c.edge;
    }
    gCampNum = 3;
    // A stored line replaces the computed one: 30 comes back although offset 32 would give 48.
    // Storing 0 means the side has no line of its own, and the result returns to 48.
    SetUserCampaignDeploymentLine(0, 30);
    EXPECT_EQ(ComputeDeploymentLine(0, 0, 32), 30) << "a user campaign's own line";
    SetUserCampaignDeploymentLine(0, 0);
    EXPECT_EQ(ComputeDeploymentLine(0, 0, 32), 48);
}

TEST_F(DeploymentRules, PlacementKeepsBehindTheLineOutOfBuildingsAndOffMapSupportAway)
{
    PlaceUnit(0, 10, 10, 0, infantry);
    PlaceUnit(1, 11, 10, 0, tank, 3);
    PlaceUnit(2, 12, 10, 0, kDemolitionClass);
    SetFlags(20, 20, Terrain::StoneBuilding);
    // The line itself is refused from both edges: edge 0 needs x below it, edge 1 needs x above
    // it. Demolition charges are measured against the centre instead, and inclusively, so column
    // 80 passes although the line is 48.
    struct Case {
        int unit, x, y, edge, line;
        bool ok;
        const char* what;
    } cases[] = {
        {0, 47, 5, 0, 48, true, "the last column behind the line"},
        {0, 48, 5, 0, 48, false, "the line itself"},
        {0, 113, 5, 1, 112, true, "home edge 1: beyond the line"},
        {0, 112, 5, 1, 112, false, "home edge 1: the line itself"},
        {2, 80, 5, 0, 48, true, "demolition charges up to the centre"},
        {2, 81, 5, 0, 48, false, "demolition charges not past the centre"},
        {0, 20, 20, 0, 48, true, "infantry into a building"},
        {1, 20, 20, 0, 48, false, "a tank into a building"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayPlaceUnitAt(static_cast<std::int16_t>(c.unit), static_cast<std::int16_t>(c.x),
                                 static_cast<std::int16_t>(c.y), static_cast<std::uint8_t>(c.edge),
                                 static_cast<std::int16_t>(c.line)),
                  c.ok)
            << c.what;
    // Column 10 is legal for this unit, so each refusal comes from the one field just set; each is
    // put back before the next check.
    gUnit[0].OffMap = 1;
    EXPECT_FALSE(MayPlaceUnitAt(0, 10, 5, 0, 48)) << "off-map support";
    gUnit[0].OffMap = 0;
    gUnit[0].Status = StatusAbandoned;
    EXPECT_FALSE(MayPlaceUnitAt(0, 10, 5, 0, 48)) << "abandoned";
    gUnit[0].Status = 0;
    InScenarioEditor = 1;
    EXPECT_TRUE(MayPlaceUnitAt(0, 150, 5, 0, 48)) << "the editor places anywhere";
}

TEST_F(DeploymentRules, StreamWaterRefusesLandUnitsThatCannotSwim)
{
    PlaceUnit(0, 10, 10, 0, infantry);
    PlaceUnit(1, 11, 10, 0, tank, 3);
    // The water here is set through the terrain id, while the bridge on the third hex is a terrain
    // flag on top of it.
    gTerId[HexIndex(30, 30)] = TerrainCodes::Water;
    gTerId[HexIndex(0, 30)] = TerrainCodes::Water;
    gTerId[HexIndex(31, 30)] = TerrainCodes::Water;
    SetFlags(31, 30, Terrain::WoodBridge);
    EXPECT_TRUE(WaterRefusesPlacement(0, 30, 30, false));
    EXPECT_TRUE(WaterRefusesPlacement(1, 30, 30, false));
    EXPECT_FALSE(WaterRefusesPlacement(0, 30, 30, true)) << "a landing from the sea";
    EXPECT_FALSE(WaterRefusesPlacement(0, 31, 30, false)) << "a bridge";
    EXPECT_FALSE(WaterRefusesPlacement(0, 0, 30, false)) << "the border";
    EXPECT_FALSE(WaterRefusesPlacement(0, 32, 30, false)) << "dry ground";
    // The tank was refused on this same hex above; the swim speed is the only change.
    gUnit[1].SwimSpeed = 3;
    EXPECT_FALSE(WaterRefusesPlacement(1, 30, 30, false)) << "a swimmer";
}

TEST_F(DeploymentRules, PromptsKeepGameLengthAndVisibilityInRange)
{
    // The two prompts differ only at 0, which game length raises to 1 and visibility keeps. Above
    // 90 both are cut to 90, and negative input becomes -1 instead of being raised to the minimum.
    struct Case {
        int typed, length, visibility;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {45, 45, 45}, {90, 90, 90}, {300, 90, 90}, {-1, -1, -1}, {-9999, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameLengthFromInput(static_cast<std::int16_t>(c.typed)), c.length) << c.typed;
        EXPECT_EQ(VisibilityFromInput(static_cast<std::int16_t>(c.typed)), c.visibility) << c.typed;
    }
}

TEST_F(DeploymentRules, AFormationInAMapCornerStaysTwoHexesInside)
{
    for (int n = 0; n < 10; ++n) {
        PlaceUnit(n, 1, 1 + n, 0, infantry);
        gUnit[n].Formation = 3;
        gUnit[n].FormationSlot = static_cast<std::uint8_t>(n);
        gUnit[n].Strength = 5;
    }
    gForm[3].InUse = 1;
    gForm[3].HqUnit = 0;
    // A fixed seed makes the random sequence repeatable, so a failing placement can be reproduced.
    SeedRandom(7);
    DeployFormationAtHex(3, 0, 0);
    for (int n = 0; n < 10; ++n) {
        // The unary plus promotes the field to int, so GoogleTest prints a number where a
        // byte-sized field would show as a character.
        EXPECT_GE(+gLoc[n].X, 2) << n;
        EXPECT_GE(+gLoc[n].Y, 2) << n;
    }
    // The opposite corner of the map: two hexes inside 159 and 199 gives the limits 157 and 197.
    DeployFormationAtHex(3, 159, 199);
    for (int n = 0; n < 10; ++n) {
        EXPECT_LE(+gLoc[n].X, 157) << n;
        EXPECT_LE(+gLoc[n].Y, 197) << n;
    }
}

TEST_F(DeploymentRules, AFormationFacesAsItsHqAndLeavesTheIneligibleAlone)
{
    for (int n = 0; n < 4; ++n) {
        PlaceUnit(n, 5, 5 + n, 0, tank, 3);
        gUnit[n].Formation = 2;
        gUnit[n].FormationSlot = static_cast<std::uint8_t>(n);
        gUnit[n].Strength = 3;
    }
    gForm[2].HqUnit = 0;
    // The HQ has two separate facings, one in its location record and one in its unit record.
    // Different values, 4 and 243, show that each is copied to its own counterpart.
    gLoc[0].HullFacing = 4;
    gUnit[0].HullFacing = 243;
    gUnit[1].ReinforcementTurn = 3;
    // Unit 0 is a real unit, so a carrier of 0 means carried and must not be read as "no carrier".
    gUnit[2].Carrier = 0;
    DeployFormationAtHex(2, 40, 40);
    EXPECT_EQ(+gLoc[1].X, 5) << "a reinforcement stays";
    EXPECT_EQ(+gLoc[2].X, 5) << "a carried unit stays";
    EXPECT_NE(+gLoc[3].X, 5);
    EXPECT_EQ(+gLoc[3].HullFacing, 4);
    EXPECT_EQ(+gLoc[3].TurretFacing, 4);
    EXPECT_EQ(+gUnit[3].TurretFacing, 243);
}

TEST_F(DeploymentRules, FireRangeReachesEveryUnitOfTheFormationSlotZeroToo)
{
    for (int n = 0; n < 3; ++n) {
        PlaceUnit(n, 5, 5 + n, 0, infantry);
        gUnit[n].Formation = 1;
    }
    // It has the same formation number but is on side 1, so the number alone does not identify a
    // formation; the side must match too.
    PlaceUnit(3, 9, 9, 1, infantry).Formation = 1;
    gUnit[2].OpFireRange = 7;
    SpreadFireRangeToFormation(2, 0);
    EXPECT_EQ(+gUnit[0].OpFireRange, 7) << "slot 0 belongs to the formation";
    EXPECT_EQ(+gUnit[1].OpFireRange, 7);
    EXPECT_EQ(+gUnit[3].OpFireRange, 0) << "the other side's unit";
}

TEST_F(DeploymentRules, ANewHqCanBeTheUnitInSlotZeroButNotAcrossCore)
{
    PlaceUnit(0, 5, 5, 0, infantry).Formation = 0;
    PlaceUnit(1, 6, 5, 0, infantry).Formation = 0;
    PlaceUnit(2, 7, 5, 0, infantry).Formation = 1;
    EXPECT_EQ(AssignToFormationOf(2, 0, 0), NewHqResult::Assigned);
    EXPECT_EQ(+gUnit[2].Formation, 0);
    // Units 0 and 1 already belong to formation 0, so the next free slot is 2.
    EXPECT_EQ(+gUnit[2].FormationSlot, 2) << "it joins behind the two members";
    EXPECT_EQ(AssignToFormationOf(2, 1, 0), NewHqResult::NotAnHq) << "its own formation now";
    PlaceUnit(3, 8, 5, 0, infantry).Formation = 4;
    gUnit[3].CoreUnit = 1;
    EXPECT_EQ(AssignToFormationOf(3, 0, 0), NewHqResult::CoreToSupport);
    EXPECT_EQ(+gUnit[3].Formation, 4);
    // The same pair of units was refused as CoreToSupport above. With side 1 the answer is
    // NotAnHq, so the side check takes precedence over the core check.
    EXPECT_EQ(AssignToFormationOf(3, 0, 1), NewHqResult::NotAnHq) << "a unit of the other side";
}

TEST_F(DeploymentRules, AnEmailSaveIsReportedOnlyWhenWritten)
{
    char text[120];
    std::snprintf(text, sizeof text, EmailSaveReportFormat(true), 4);
    EXPECT_STREQ(text, "PBEM Game saved to slot 4\n");
    std::snprintf(text, sizeof text, EmailSaveReportFormat(false), 4);
    // The failure text must not even end in the success wording: "NOT saved to slot 4" plus a
    // newline would fail here.
    EXPECT_EQ(std::string(text).find("saved to slot 4\n"), std::string::npos);
    EXPECT_NE(std::string(text).find("NOT saved"), std::string::npos);
}

TEST_F(DeploymentRules, AnAssaultSideDigsInGunsAndInfantryButNotVehicles)
{
    ScenarioState.Mission[0] = 0;
    PlaceUnit(0, 10, 10, 0, infantry);
    PlaceUnit(1, 11, 10, 0, tank, 3);
    PlaceUnit(2, 12, 10, 0, truck, 1);
    const int gun = ClassOf(KindGun, 0);
    ASSERT_GT(gun, 0);
    PlaceUnit(3, 13, 10, 0, gun);
    EntrenchAllUnits(0);
    EXPECT_EQ(+gUnit[0].DugIn, 1);
    EXPECT_EQ(+gUnit[3].DugIn, 1);
    EXPECT_EQ(+gUnit[1].DugIn, 0);
    EXPECT_EQ(+gUnit[2].DugIn, 0);
    EXPECT_TRUE(Cell(10, 10).TerrainFlags & Terrain::InfantryEntrenchment);
    EXPECT_TRUE(Cell(13, 10).TerrainFlags & Terrain::VehicleEntrenchment) << "a gun gets a pit";
    // The entrenchment on the first unit's hex gets a marker in location entry 2221. Any of three
    // consecutive pictures is accepted, so the test checks a range.
    EXPECT_EQ(+gLoc[2221].X, 10);
    EXPECT_GE(+gLoc[2221].HullPicture, 1464);
    EXPECT_LE(+gLoc[2221].HullPicture, 1466);
    EXPECT_EQ(+gLoc[2221].Hidden, 1);
}

TEST_F(DeploymentRules, ADefendingSideDigsInEveryEligibleUnitOnlyAtTurnZero)
{
    // Under mission 3 the tank and the truck dig in as well, unlike under mission 0 in the test
    // above.
    ScenarioState.Mission[1] = 3;
    PlaceUnit(0, 10, 10, 1, tank, 3);
    PlaceUnit(1, 11, 10, 1, infantry);
    SetFlags(11, 10, Terrain::Water);
    PlaceUnit(2, 12, 10, 1, truck, 1);
    // The turn 1 call must come first, while DugIn is still 0; after a turn 0 call it could not
    // show that nothing changed.
    ScenarioState.Turn = 1;
    EntrenchAllUnits(1);
    EXPECT_EQ(+gUnit[0].DugIn, 0) << "turn 1 changes nothing";
    ScenarioState.Turn = 0;
    EntrenchAllUnits(1);
    EXPECT_EQ(+gUnit[0].DugIn, 1);
    EXPECT_EQ(+gUnit[2].DugIn, 1);
    EXPECT_EQ(+gUnit[1].DugIn, 0) << "no digging in water";
    ScenarioState.Mission[1] = 1;
    // The earlier call dug this truck in, so the field is cleared first or the check would see the
    // old value.
    gUnit[2].DugIn = 0;
    EntrenchAllUnits(1);
    EXPECT_EQ(+gUnit[2].DugIn, 0) << "an advancing side does not dig in";
}

TEST_F(DeploymentRules, BrokenBridgesLoseTheirRoadInsideTheOuterRing)
{
    SetFlags(5, 5, Terrain::Water | Terrain::WoodBridge | Terrain::SecondaryRoad);
    gRoad[HexIndex(5, 5)] = 12;
    gPaved[HexIndex(5, 5)] = 13;
    // This hex and (7, 7) carry the same flags; only the terrain id 431 makes this one lose its
    // bridge and road.
    SetFlags(6, 6, Terrain::StoneBridge | Terrain::PavedRoad);
    gTerId[HexIndex(6, 6)] = 431;
    SetFlags(0, 5, Terrain::Water | Terrain::WoodBridge);
    gRoad[HexIndex(0, 5)] = 12;
    SetFlags(7, 7, Terrain::StoneBridge | Terrain::PavedRoad);
    ClearBrokenBridges();
    EXPECT_EQ(static_cast<std::uint32_t>(Cell(5, 5).TerrainFlags), Terrain::Water);
    EXPECT_EQ(gRoad[HexIndex(5, 5)], -1);
    EXPECT_EQ(gPaved[HexIndex(5, 5)], -1);
    EXPECT_EQ(+Cell(6, 6).TerrainFlags, 0) << "thick ice";
    EXPECT_EQ(gRoad[HexIndex(0, 5)], 12) << "column 0 is left alone";
    EXPECT_EQ(static_cast<std::uint32_t>(Cell(7, 7).TerrainFlags), Terrain::StoneBridge | Terrain::PavedRoad);
}

TEST_F(DeploymentRules, VictoryFlagsToggleTwiceBackToWhereTheyWere)
{
    ScenarioState.VictoryHexTable.X[0] = 20;
    ScenarioState.VictoryHexTable.Y[0] = 30;
    // Table entry n is shown by location entry 2000 + n. The owner selects the facing: owner 2
    // gives 1 and owner 0 gives 5.
    ScenarioState.VictoryHexTable.Owner[0] = 2;
    ScenarioState.VictoryHexTable.X[1] = 22;
    ScenarioState.VictoryHexTable.Y[1] = 31;
    ScenarioState.VictoryHexTable.Owner[1] = 0;
    gPref[PREF_OBJ_FLAGS] = 1;
    UpdateVictoryHexMarkers(0, false);
    EXPECT_EQ(+gLoc[2000].X, 20);
    EXPECT_EQ(+gLoc[2000].HullPicture, 9524);
    EXPECT_EQ(+gLoc[2000].HullFacing, 1);
    EXPECT_EQ(+gLoc[2001].HullFacing, 5);
    EXPECT_EQ(+gLoc[2001].Side, 2);
    EXPECT_EQ(+gLoc[2002].X, -1) << "an entry never set has no flag";
    // With true the call first flips the preference and then applies it: 1 becomes 0 and the flags
    // leave the map, and the second call brings them back to the same hexes. With false, as above,
    // the flags are placed and the preference is not flipped.
    UpdateVictoryHexMarkers(0, true);
    EXPECT_EQ(gPref[PREF_OBJ_FLAGS], 0);
    EXPECT_EQ(+gLoc[2000].X, -1);
    EXPECT_EQ(+gLoc[2000].Hidden, 1);
    UpdateVictoryHexMarkers(0, true);
    EXPECT_EQ(gPref[PREF_OBJ_FLAGS], 1);
    EXPECT_EQ(+gLoc[2000].X, 20);
    EXPECT_EQ(+gLoc[2000].Hidden, 0);
}

TEST_F(DeploymentRules, AuxiliaryStatusCyclesWithTheLoadsAndKeepsAFixedHex)
{
    PlaceUnit(0, 5, 5, 0, infantry);  // side 0's HQ
    PlaceUnit(1, 8, 9, 0, truck, 1);
    PlaceUnit(2, 8, 9, 0, infantry);
    gUnit[1].Passenger = 2;
    PlaceUnit(3, 30, 30, 1, infantry);
    CycleAuxiliaryStatus(1);
    EXPECT_EQ(+gUnit[1].AuxStatus, 1);
    EXPECT_EQ(+gUnit[2].AuxStatus, 1) << "its load goes with it";
    CycleAuxiliaryStatus(1);
    EXPECT_EQ(+gUnit[1].AuxStatus, 2);
    // Status 2 records the hex the unit stands on, here (8, 9), as its entry hex; the step back to
    // 0 clears it.
    EXPECT_EQ(+gUnit[1].EntryX, 8);
    EXPECT_EQ(+gUnit[1].EntryY, 9);
    CycleAuxiliaryStatus(1);
    EXPECT_EQ(+gUnit[1].AuxStatus, 0);
    EXPECT_EQ(+gUnit[1].EntryX, 0);
    // Starting from 1 shows that the refusal sets the HQ's status back to 0, not merely that it
    // leaves a 0 alone.
    gUnit[0].AuxStatus = 1;
    ScreenUpdatesOn = 0;  // the refusal's message wait returns at once
    CycleAuxiliaryStatus(0);
    EXPECT_EQ(+gUnit[0].AuxStatus, 0) << "side 0's HQ stays out";
    CycleAuxiliaryStatus(3);
    EXPECT_EQ(+gUnit[3].AuxStatus, 0) << "side 1 has no auxiliaries";
    // The switch is global, so it is turned on again for later tests. EXPECT failures do not end
    // the test, so this line is still reached after one.
    ScreenUpdatesOn = 1;
}

} // namespace
