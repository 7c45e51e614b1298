// The build menu's works: minefields level by level, dragon's teeth, barbed
// wire and fire trenches, paid from and refunded to the side's build points
// inside the side's own half.
#include <gtest/gtest.h>

#include "game/data/battle/deployment_state.h"
#include "game/data/flow/turn_state.h"

#include "game/rules/battle/field_works.h"
#include "game/rules/editor/trench_tools.h"

#include "tests/common/small_battle.h"

namespace {

// Lays and removes works on a small battlefield through the rule functions, then reads back what
// changed. A work lives in three places that must agree: the side's BuildPoints, the per-hex
// arrays such as gMine, gWire and gDragon, and an object record in gLoc. The tests start with 20
// points for side 0 and the editor switched off, and check the balance after accepted and refused
// calls alike, so a refusal that still charged would show.
class FieldWorks : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // InScenarioEditor is a global that outlives a test. Two tests set it to 1, which lifts
        // both the build line and the costs, so it is cleared before and after.
        InScenarioEditor = 0;
        ResetBattle(kMapColumns, kMapRows);
        BuildPoints[0] = 20;
    }
    void TearDown() override
    {
        InScenarioEditor = 0;
        RulesTest::TearDown();
    }
    // Returns null when the lookup gives a negative number. Otherwise the pointer leads into gLoc
    // itself, so a test can keep it and see what a later call does to the same object.
    static const MapObjectRecord* WorkAt(int first, int count, int x, int y)
    {
        const std::int16_t n = WorksObjectAt(first, count, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), false);
        return n < 0 ? nullptr : &gLoc[n];
    }
};

TEST_F(FieldWorks, AMinefieldRisesLevelByLevelItsPictureStoppingAtFour)
{
    // Levels 5 and 6 repeat picture 1429: the picture stops changing at the fourth level while the
    // strength goes on rising.
    const std::int16_t pictures[] = {1426, 1427, 1428, 1429, 1429, 1429};
    for (int level = 1; level <= 6; ++level) {
        ASSERT_TRUE(AddMinefield(0, 10, 10)) << level;
        const MapObjectRecord* o = WorkAt(kMineWireObjects, kMineWireObjectCount, 10, 10);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(+o->HullPicture, pictures[level - 1]) << level;
        // For a minefield this field holds its strength, ten per level, so level 3 reads 30.
        EXPECT_EQ(+o->TurretFacing, level * 10);
        EXPECT_EQ(+o->Hidden, 1);
    }
    // Six levels at one point each: 20 - 6 = 14. gMine stays at 1 whatever the level, so it tells
    // that mines are there, not how many.
    EXPECT_EQ(BuildPoints[0], 14);
    EXPECT_EQ(+gMine[HexIndex(10, 10)], 1);
}

TEST_F(FieldWorks, AMinefieldStopsAtStrength900WithoutSpending)
{
    BuildPoints[0] = 200;
    // 90 levels of 10 reach 900. The next call is refused, and 200 - 90 = 110 shows that it took
    // no point.
    for (int i = 0; i < 90; ++i) ASSERT_TRUE(AddMinefield(0, 10, 10)) << i;
    EXPECT_FALSE(AddMinefield(0, 10, 10));
    EXPECT_EQ(BuildPoints[0], 110);
}

TEST_F(FieldWorks, RemovingTheLastLevelRefundsAndClearsTheHex)
{
    AddMinefield(0, 10, 10);
    AddMinefield(0, 10, 10);
    // Two levels were laid, so the first removal must leave the hex marked as mined and only the
    // second clears it. The points go 20, 18, then back to 20.
    EXPECT_TRUE(RemoveMinefield(0, 10, 10));
    EXPECT_EQ(+gMine[HexIndex(10, 10)], 1);
    EXPECT_TRUE(RemoveMinefield(0, 10, 10));
    EXPECT_EQ(+gMine[HexIndex(10, 10)], 0);
    EXPECT_EQ(+gWire[HexIndex(10, 10)], 0);
    EXPECT_EQ(WorkAt(kMineWireObjects, kMineWireObjectCount, 10, 10), nullptr);
    EXPECT_EQ(BuildPoints[0], 20);
    EXPECT_FALSE(RemoveMinefield(0, 10, 10)) << "nothing left to remove";
}

TEST_F(FieldWorks, WireAndMinesExcludeEachOther)
{
    ASSERT_TRUE(AddMinefield(0, 10, 10));
    EXPECT_FALSE(AddBarbedWire(0, 10, 10)) << "wire on a mined hex";
    ASSERT_TRUE(AddBarbedWire(0, 12, 10));
    EXPECT_FALSE(AddMinefield(0, 12, 10)) << "a minefield on a wired hex";
    const MapObjectRecord* wire = WorkAt(kMineWireObjects, kMineWireObjectCount, 12, 10);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(+wire->HullPicture, kWirePicture);
    // Either value passes. Mines and wire share one range of objects, and both values lie above
    // the 900 at which a minefield stops.
    EXPECT_TRUE(+wire->TurretFacing == 1004 || +wire->TurretFacing == 1005);
    EXPECT_EQ(+wire->Hidden, 0);
    SetFlags(14, 10, Terrain::Water);
    EXPECT_FALSE(AddBarbedWire(0, 14, 10)) << "water refuses wire";
    PlaceUnit(0, 15, 10, 0);
    EXPECT_FALSE(AddBarbedWire(0, 15, 10)) << "an occupied hex refuses wire";
    EXPECT_TRUE(RemoveBarbedWire(0, 12, 10));
    EXPECT_EQ(+gWire[HexIndex(12, 10)], 0);
    // 20 less one for the mines and one for the wire, plus one back for the wire. The refused
    // calls cost nothing.
    EXPECT_EQ(BuildPoints[0], 19);
}

TEST_F(FieldWorks, TeethOnAVillageRemoveOnlyTheBuilding)
{
    // Flags that have to survive when the building goes. Trench is among them but is taken off
    // again before the teeth are laid.
    const std::uint32_t kept = Terrain::SecondaryRoad | Terrain::Water | Terrain::Trench |
                               Terrain::InfantryEntrenchment;
    SetFlags(10, 10, Terrain::StoneBuilding | Terrain::WoodBuilding | kept);
    // 77 merely differs from -1, so the reset checked below can be seen.
    gPaved[HexIndex(10, 10)] = 77;
    // A trench refuses teeth; take it off to see the building go.
    Cell(10, 10).TerrainFlags &= ~static_cast<std::int32_t>(Terrain::Trench);
    ASSERT_TRUE(AddDragonsTeeth(0, 10, 10));
    EXPECT_EQ(static_cast<std::uint32_t>(Cell(10, 10).TerrainFlags), kept & ~Terrain::Trench);
    EXPECT_EQ(gPaved[HexIndex(10, 10)], -1);
    const MapObjectRecord* teeth = WorkAt(kTeethObjects, kTeethObjectCount, 10, 10);
    ASSERT_NE(teeth, nullptr);
    EXPECT_TRUE(+teeth->HullPicture == 1421 || +teeth->HullPicture == 1422);
    ASSERT_TRUE(AddDragonsTeeth(0, 10, 10));
    // The second level changes the picture of the object already found; the pointer from the first
    // level is still good.
    EXPECT_TRUE(+teeth->HullPicture == 1423 || +teeth->HullPicture == 1424);
    EXPECT_TRUE(RemoveDragonsTeeth(0, 10, 10));
    EXPECT_TRUE(RemoveDragonsTeeth(0, 10, 10));
    EXPECT_EQ(+gDragon[HexIndex(10, 10)], 0);
    EXPECT_EQ(BuildPoints[0], 20);
}

TEST_F(FieldWorks, TheOwnHalfEndsAtTheBuildLineOutsideTheEditor)
{
    // Column 80 itself still belongs to side 0; 81 is the first one refused.
    EXPECT_EQ(BuildLine(0), 80);
    EXPECT_TRUE(AddMinefield(0, 80, 10));
    EXPECT_FALSE(AddMinefield(0, 81, 10));
    // With its home at the other edge, side 1 builds on the far side of the line: 79 is refused
    // and 81 accepted.
    ScenarioState.HomeEdge[1] = 1;
    BuildPoints[1] = 5;
    EXPECT_FALSE(AddMinefield(1, 79, 10));
    EXPECT_TRUE(AddMinefield(1, 81, 10));
    InScenarioEditor = 1;
    EXPECT_TRUE(AddMinefield(0, 120, 10));
}

TEST_F(FieldWorks, AddingNeedsPointsRemovingDoesNot)
{
    AddMinefield(0, 10, 10);
    // One level is already on the hex, so the removal has something to give back: 0 becomes 1.
    BuildPoints[0] = 0;
    EXPECT_FALSE(AddMinefield(0, 10, 10));
    EXPECT_FALSE(AddDragonsTeeth(0, 11, 10));
    EXPECT_FALSE(AddBarbedWire(0, 12, 10));
    EXPECT_TRUE(RemoveMinefield(0, 10, 10));
    EXPECT_EQ(BuildPoints[0], 1);
}

TEST_F(FieldWorks, AFireTrenchComesOutWithARefund)
{
    SetFlags(10, 10, Terrain::Trench | Terrain::Trees);
    // gRiver also has an entry for a trench hex. Any value but -1 would do here, as removal must
    // set it back to -1.
    gRiver[HexIndex(10, 10)] = 900;
    EXPECT_FALSE(AddMinefield(0, 10, 10)) << "no mines in a trench";
    EXPECT_TRUE(RemoveFireTrench(0, 10, 10));
    EXPECT_EQ(static_cast<std::uint32_t>(Cell(10, 10).TerrainFlags), Terrain::Trees);
    EXPECT_EQ(gRiver[HexIndex(10, 10)], -1);
    // The trench was put on the map without paying, so its refund lifts the balance above the
    // starting 20.
    EXPECT_EQ(BuildPoints[0], 21);
    EXPECT_FALSE(RemoveFireTrench(0, 10, 10));
}

TEST_F(FieldWorks, AllTwoHundredTeethObjectsInUseRefuseANewHex)
{
    // Gives all the teeth objects a hex away from (10, 10), for example n = 73 at (28, 101). The
    // refusal then comes from having no free object, not from the hex.
    for (int n = 0; n < kTeethObjectCount; ++n) {
        gLoc[kTeethObjects + n].X = static_cast<std::int16_t>(5 + n % 50);
        gLoc[kTeethObjects + n].Y = static_cast<std::int16_t>(100 + n / 50);
    }
    EXPECT_FALSE(AddDragonsTeeth(0, 10, 10));
    EXPECT_EQ(BuildPoints[0], 20);
}

TEST_F(FieldWorks, ATrenchLineDigsWhilePointsLastAndCostsNothingTwice)
{
    // The trench calls take no side, so CurrentSide has to name the one that pays.
    CurrentSide = 0;
    BuildPoints[0] = 3;
    std::int16_t direction = 0;
    // Running out of points returns -1, but the three hexes dug so far stay dug and paid for.
    EXPECT_EQ(BuildTrenchLine(10, 10, 14, 10, direction), -1) << "five hexes, three points";
    int dug = 0;
    for (int x = 10; x <= 14; ++x) dug += (Cell(x, 10).TerrainFlags & Terrain::Trench) != 0;
    EXPECT_EQ(dug, 3);
    EXPECT_EQ(BuildPoints[0], 0);
    // Two points are just enough for the two hexes left. Charging again for the first three would
    // make this call fail.
    BuildPoints[0] = 2;
    EXPECT_EQ(BuildTrenchLine(10, 10, 14, 10, direction), 0) << "the dug hexes are free";
    EXPECT_EQ(BuildPoints[0], 0);
    for (int x = 10; x <= 14; ++x) EXPECT_NE(gRiver[HexIndex(x, 10)], -1) << x;
}

TEST_F(FieldWorks, TheTrenchToolChargesOutsideTheEditorOnly)
{
    CurrentSide = 0;
    BuildPoints[0] = 1;
    ApplyEditorTerrainTool(10, 10, kTrenchTool);
    EXPECT_EQ(static_cast<std::uint32_t>(Cell(10, 10).TerrainFlags), Terrain::Trench);
    EXPECT_EQ(BuildPoints[0], 0);
    ApplyEditorTerrainTool(11, 10, kTrenchTool);
    EXPECT_EQ(+Cell(11, 10).TerrainFlags, 0) << "no points, no trench";
    InScenarioEditor = 1;
    ApplyEditorTerrainTool(11, 10, kTrenchTool);
    EXPECT_EQ(static_cast<std::uint32_t>(Cell(11, 10).TerrainFlags), Terrain::Trench);
    // The balance was already 0, so the editor neither needs points nor takes them.
    EXPECT_EQ(BuildPoints[0], 0);
    // A trench line east of it: the step joins its side 3, which faces the east neighbour.
    std::int16_t join = 0;
    BuildTrenchLine(11, 10, 12, 10, join);
    TrenchLineHexStep(10, 10, join);
    EXPECT_EQ(join, 3) << "its one trench neighbour lies east";
}

} // namespace
