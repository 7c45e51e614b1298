#include "game/data/records/class_sets.h"
#include "game/data/records/terrain_code_names.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_cost.h"

#include "tests/common/small_battle.h"

namespace {

using namespace Terrain;

constexpr std::int16_t X = kImpassable;

class MoveCostTest : public RulesTest {
protected:
    // A unit of move class mc at (5, 5) looking at its neighbour (6, 5).
    static std::int16_t CostFor(int mc, std::uint32_t flags, int unitClass = 1, std::int16_t level = 0)
    {
        PlaceUnit(0, 5, 5, 0, unitClass, mc);
        SetFlags(6, 5, flags);
        Cell(6, 5).Level = level;
        RebuildHexStackCounts(0);
        return HexMoveCost(6, 5, 0, 0);
    }
};

TEST_F(MoveCostTest, GroundCostsByMoveClass)
{
    struct Row {
        const char* name;
        std::uint32_t flags;
        std::int16_t level;
        std::int16_t cost[7];  // move class 0..6
    };
    const Row rows[] = {
        {"clear", 0, 0, {2, 3, 2, 2, X, X, 2}},
        {"field", Field, 0, {2, 4, 2, 2, X, X, 2}},
        {"trees", Trees, 0, {3, 9, 6, 4, X, X, 4}},
        {"stream", Stream, 0, {6, 28, 21, 18, 2, 2, 3}},
        {"ford", Stream, -1, {3, 14, 10, 9, 2, 2, 2}},
        {"stone building", StoneBuilding, 0, {3, 18, 15, 12, X, X, 15}},
        {"wood building", WoodBuilding, 0, {3, 14, 12, 10, X, X, 12}},
        {"secondary road", SecondaryRoad, 0, {1, 1, 1, 1, X, X, 1}},
        {"paved road", PavedRoad, 0, {1, 1, 1, 1, X, X, 1}},
        {"wood bridge", WoodBridge, 0, {1, 1, 1, 1, X, 2, 1}},
        {"swamp", Swamp, 0, {3, 12, 9, 6, 2, 2, 4}},
        {"rough", Rough, 0, {3, 11, 8, 5, X, X, 9}},
        {"hedgerow", Hedgerow, 0, {5, 23, 17, 11, X, X, 15}},
        {"road in a stone building", SecondaryRoad | StoneBuilding, 0, {3, 18, 15, 12, X, X, 15}},
        {"railway alone", Railway, 0, {2, 3, 2, 2, X, X, 2}},
        {"railway on a road", Railway | SecondaryRoad, 0, {2, 3, 3, 3, X, X, 3}},
    };
    for (const Row& r : rows)
        for (int mc = 0; mc < 7; ++mc)
            EXPECT_EQ(CostFor(mc, r.flags, 1, r.level), r.cost[mc]) << r.name << ", move class " << mc;
}

TEST_F(MoveCostTest, FordIsAtLeastTwoAndFrozenStreamsCostClearGround)
{
    EXPECT_EQ(CostFor(0, Stream, 1, -1), 3);
    EXPECT_EQ(CostFor(3, Stream, 1, -1), 9);
    ScenarioState.Season = 2;
    ScenarioState.Month = 1;
    EXPECT_EQ(CostFor(3, Stream | Grass, 1, 0), 2);
    EXPECT_EQ(CostFor(3, Stream | Grass, 1, -2), 3);
    ScenarioState.Theme = 3;  // this theme's streams never freeze
    EXPECT_EQ(CostFor(3, Stream | Grass, 1, 0), 18);
}

TEST_F(MoveCostTest, BorderRowsAndEmptyTerrainAreImpassable)
{
    PlaceUnit(0, 5, 5);
    EXPECT_EQ(HexMoveCost(5, 0, 0, 0), X);
    EXPECT_EQ(HexMoveCost(5, 39, 0, 0), X);
    EXPECT_EQ(HexMoveCost(5, 38, 0, 0), 2);
    gTerrain[HexIndex(6, 5)] = 0;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), X);
    EXPECT_EQ(HexMoveCost(-1, 5, 0, 0), X);
    EXPECT_EQ(HexMoveCost(kMapColumns, 5, 0, 0), X);
}

TEST_F(MoveCostTest, Wire)
{
    gWire[HexIndex(6, 5)] = 1;
    EXPECT_EQ(CostFor(0, 0), 2 + 12);
    EXPECT_EQ(CostFor(0, 0, 85), 2 + 4);      // commandos
    EXPECT_EQ(CostFor(1, 0, 49), X);          // motorcycles never enter wire
    EXPECT_EQ(CostFor(1, 0, 26), 3 + 60);
    gUnit[0].LoadCost = 30;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 3 + 60);
    EXPECT_EQ(CostFor(2, 0, 11), 2 + 40);
    PlaceUnit(0, 5, 5, 0, 12, 3).LoadCost = 30;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 2 + 10);
    gUnit[0].LoadCost = 20;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 2 + 15);
    PlaceUnit(0, 5, 5, 0, 24, 3).LoadCost = 10;  // halftrack
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 2 + 30);
    gUnit[0].IsAircraft = 1;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 2);
}

TEST_F(MoveCostTest, CrowdingWeighsHeavierForTheComputer)
{
    for (int i = 1; i <= 5; ++i)
        PlaceUnit(i, 6, 5);
    RebuildHexStackCounts(0);
    PlaceUnit(0, 5, 5);
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 2 + 5);
    ControlMode = 0;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 2 + 26);
    ControlMode = 3;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 2 + 26);
}

TEST_F(MoveCostTest, KnownAndOwnMinefields)
{
    gMine[HexIndex(6, 5)] = 1;
    EXPECT_EQ(CostFor(0, Rough), 3);
    ScenarioState.Mission[0] = 3;  // a defender knows where its own mines lie
    EXPECT_EQ(CostFor(0, Rough), 10);
    ScenarioState.Mission[0] = 0;
    gMineDetect[HexIndex(6, 5)] = 1;
    EXPECT_EQ(CostFor(3, Rough), 10);
    gWire[HexIndex(6, 5)] = 1;
    EXPECT_EQ(CostFor(0, Rough), 10 + 12);
}

TEST_F(MoveCostTest, DemolitionChargesSlowTheComputerButNotItsEngineers)
{
    PlaceUnit(1, 6, 5, 1, 134);
    gLoc[1].Hidden = 1;
    EXPECT_EQ(DemolitionChargeAtHex(0, 6, 5), 0);
    EXPECT_EQ(DemolitionChargeAtHex(1, 6, 5), 1);
    gLoc[1].Hidden = 0;
    EXPECT_EQ(DemolitionChargeAtHex(0, 6, 5), 1);
    ControlMode = 0;
    EXPECT_EQ(CostFor(0, 0), 2 + 1 + 20);  // the charge itself stands in the hex
    EXPECT_EQ(CostFor(0, 0, 20), 2 + 1);   // engineers
    ControlMode = 2;
    EXPECT_EQ(CostFor(0, 0), 2 + 1);
}

TEST_F(MoveCostTest, Hovercraft)
{
    const int hover = 239;
    EXPECT_EQ(CostFor(6, 0, hover), 2);
    EXPECT_EQ(CostFor(6, Trees, hover), X);
    EXPECT_EQ(CostFor(6, StoneBuilding, hover), X);
    EXPECT_EQ(CostFor(6, WoodBuilding | SecondaryRoad, hover), X);
    EXPECT_EQ(CostFor(6, Hedgerow, hover), X);
    EXPECT_EQ(CostFor(6, SecondaryRoad, hover), 1);
    gDragon[HexIndex(6, 5)] = 1;
    EXPECT_EQ(CostFor(6, 0, hover), X);
    gUnit[0].IsAircraft = 1;  // even flying
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), X);
    gDragon[HexIndex(6, 5)] = 0;
    gWire[HexIndex(6, 5)] = 1;
    EXPECT_EQ(CostFor(6, 0, hover), X);
}

TEST_F(MoveCostTest, WaterAndSwimmers)
{
    PlaceUnit(0, 5, 5);
    SetFlags(6, 5, Water);
    Cell(6, 5).Level = -1;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 9);  // wading
    Cell(6, 5).Level = -2;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), X);
    gUnit[0].CarriesBoat = 1;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 2);  // planned across with the raft
    EXPECT_EQ(HexMoveCost(6, 5, 0, 1), X);
    gUnit[0].SwimSpeed = 4;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 1);
    gUnit[0].MovesUsed = 4;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 9);
    gUnit[0].Speed = 0;
    SetFlags(6, 5, 0);
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 5);  // a boat on land
    EXPECT_EQ(HexMoveCost(6, 5, 0, 1), 2);
}

TEST_F(MoveCostTest, AircraftPayOne)
{
    EXPECT_EQ(CostFor(7, Trees | StoneBuilding, 44), 1);
    EXPECT_EQ(CostFor(7, Water, 53, -3), 1);
}

TEST_F(MoveCostTest, SlopeComparesWithTheHexTheUnitComesFrom)
{
    EXPECT_EQ(CostFor(0, Slope, 1, 2), 3);
    Cell(5, 5).Level = 2;
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 2);
    RangeFromHex = {1, 7, 5};  // planning from another hex
    EXPECT_EQ(HexMoveCost(6, 5, 0, 0), 3);
    EXPECT_EQ(HexMoveCost(6, 5, 0, 1), 2);
    RangeFromHex = {0, 0, 0};
}

TEST_F(MoveCostTest, WinterAddsToCheapGround)
{
    ScenarioState.Season = 2;
    ScenarioState.Month = 6;
    EXPECT_EQ(CostFor(0, 0), 3);
    EXPECT_EQ(CostFor(0, Grass), 2);
    EXPECT_EQ(CostFor(0, 0, 162), 2);          // ski troops
    EXPECT_EQ(CostFor(0, SecondaryRoad), 2);
    EXPECT_EQ(CostFor(3, Snowdrifts), 6);
    EXPECT_EQ(CostFor(3, Snowdrifts, 167), 3); // the snow vehicle
}

TEST_F(MoveCostTest, ImpassableGround)
{
    EXPECT_EQ(CostFor(0, Impassable), 6);
    EXPECT_EQ(CostFor(0, Impassable, 85), 4);
    EXPECT_EQ(CostFor(3, Impassable), X);
    EXPECT_EQ(CostFor(3, Impassable | Railway), 3);
}

// Foot units on impassable ground pay by the ground alone: neither the water
// price of a non-swimmer nor the land price of a swimmer applies to them.
TEST_F(MoveCostTest, FootUnitsOnImpassableGroundSkipTheWaterAndSwimmerPrices)
{
    struct Row {
        const char* name;
        std::int16_t level;
        std::uint8_t swim;
        std::uint8_t speed;
        std::int16_t cost;
    };
    const Row rows[] = {
        {"shallow water", -1, 0, 6, 6},
        {"deep water", -2, 0, 6, 6},
        {"swimmer without land speed", 0, 4, 0, 6},
    };
    for (const Row& r : rows) {
        UnitRecord& u = PlaceUnit(0, 5, 5, 0, 1, 0);
        u.SwimSpeed = r.swim;
        u.Speed = r.speed;
        SetFlags(6, 5, Impassable | (r.swim == 0 ? Water : 0u));
        Cell(6, 5).Level = r.level;
        RebuildHexStackCounts(0);
        EXPECT_EQ(HexMoveCost(6, 5, 0, 0), r.cost) << r.name;
    }
    EXPECT_EQ(CostFor(0, Impassable | Water, 85, -2), 4);  // commandos: rough + 1
}

TEST_F(MoveCostTest, NothingCostsMoreThanImpassable)
{
    for (int i = 1; i <= 9; ++i)
        PlaceUnit(i, 6, 5);
    ControlMode = 0;
    EXPECT_EQ(CostFor(4, SecondaryRoad | Hole, 41), X);
    EXPECT_EQ(CostFor(4, Rough, 41), X);
}

}  // namespace

namespace {

// The memo of a search keeps each hex's price from one search to the next
// for movers alike; whatever changes between two searches (any plane of a
// hex, the crowd, a charge, the season, the mover's own state, who plays
// which side), every price it gives must be the one HexMoveCost gives then.
class KeptPriceTest : public MoveCostTest {
protected:
    static constexpr int kSize = 24;
    std::uint32_t seed_ = 11;
    unsigned Next() { return (seed_ = seed_ * 1103515245u + 12345u) >> 16 & 0x7FFF; }

    void SpoilHex(int x, int y)
    {
        using namespace Terrain;
        static const std::uint32_t kinds[] = {Field,         Slope,         Trees,    Stream,    StoneBuilding, WoodBuilding,
                                              SecondaryRoad, PavedRoad,     WoodBridge, StoneBridge, Swamp,     Water,
                                              Rough,         Hole,          Mud,      Hedgerow,  Snowdrifts,    SoftSand,
                                              Trench,        VolcanicSand,  Clear,    PavedArea, Grass,         Railway,
                                              Tramlines,     Impassable};
        std::uint32_t flags = 0;
        for (int k = Next() % 3; k >= 0; --k) flags |= kinds[Next() % std::size(kinds)];
        const int i = HexIndex(x, y);
        gBlock[i].TerrainFlags = static_cast<std::int32_t>(flags);
        gBlock[i].Level = static_cast<std::int16_t>(static_cast<int>(Next() % 5) - 2);
        static const std::int16_t codes[] = {1, 1, TerrainCodes::Water, TerrainCodes::RicePaddies, TerrainCodes::ThickIce};
        gTerId[i] = codes[Next() % std::size(codes)];
        gTerrain[i] = static_cast<std::int16_t>(Next() % 12 != 0);
        gWire[i] = Next() % 6 == 0;
        gMine[i] = Next() % 6 == 0;
        gMineDetect[i] = Next() % 8 == 0;
        gDragon[i] = Next() % 8 == 0;
    }
    // Every hex of the map priced by a fresh memo against HexMoveCost, for every unit.
    void ExpectEveryPriceAsPlain(const char* when)
    {
        for (std::int16_t n = 0; n < UnitCount; ++n) {
            RebuildHexStackCounts(gUnit[n].Side);
            const MoveCostMemo memo(n, true);
            for (std::int16_t x = 0; x < kSize; ++x)
                for (std::int16_t y = 0; y < kSize; ++y)
                    ASSERT_EQ(memo.Cost(x, y), HexMoveCost(x, y, n, 0))
                        << when << ": unit " << n << " class " << +gUnit[n].UnitClass << " at " << x << "," << y;
        }
    }
};

TEST_F(KeptPriceTest, EveryPriceIsTheOneOfTheMapAsItIsNow)
{
    ResetBattle(kSize, kSize);
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) SpoilHex(x, y);
    // Movers of many kinds, two alike of each (so that the second finds the
    // first one's kept prices), and a demolition charge of each side.
    const int classes[] = {1, kHalftrackClass, 13, kHovercraftClass, 49, 163, 85, 3, 172, kSnowVehicleClass, 20, 44, 55};
    int n = 0;
    for (const int c : classes) {
        const int side = n / 2 % 2, mc = static_cast<int>(Next() % 7);
        const auto swim = static_cast<std::uint8_t>(Next() % 3 == 0 ? 2 : 0), boat = static_cast<std::uint8_t>(Next() % 4 == 0),
                   load = static_cast<std::uint8_t>(Next() % 30);
        for (int twin = 0; twin < 2; ++twin, ++n) {
            UnitRecord& u = PlaceUnit(n, 1 + Next() % (kSize - 2), 1 + Next() % (kSize - 2), side, c, mc);
            u.SwimSpeed = swim;
            u.CarriesBoat = boat;
            u.LoadCost = load;
            u.IsAircraft = static_cast<std::uint8_t>(c == 44);
        }
    }
    PlaceUnit(n++, 1 + Next() % (kSize - 2), 1 + Next() % (kSize - 2), 0, kDemolitionClass);
    PlaceUnit(n, 1 + Next() % (kSize - 2), 1 + Next() % (kSize - 2), 1, kDemolitionClass);
    gLoc[n].Hidden = 1;
    ControlMode = 1;
    ScenarioState.Mission[0] = 3;  // side 0 defends: its own mines count
    ExpectEveryPriceAsPlain("first look");
    // One change at a time between two looks, each of a kind the kept prices
    // must notice.
    const auto oneHex = [this] {
        const int x = Next() % kSize, y = Next() % kSize;
        SpoilHex(x, y);
    };
    for (int round = 0; round < 6; ++round) {
        for (int k = 0; k < 8; ++k) oneHex();
        ExpectEveryPriceAsPlain("hexes changed");
        // Each plane alone, on a few hexes, so that no other plane's change
        // gives the change away.
        const auto someHexes = [this](auto change) {
            for (int k = 0; k < 6; ++k) change(HexIndex(static_cast<int>(Next() % kSize), static_cast<int>(Next() % kSize)));
        };
        someHexes([](int i) { gMine[i] ^= 1; });
        ExpectEveryPriceAsPlain("mines laid or lifted");
        someHexes([](int i) { gWire[i] ^= 1; });
        ExpectEveryPriceAsPlain("wire laid or cleared");
        someHexes([](int i) { gMineDetect[i] ^= 1; });
        ExpectEveryPriceAsPlain("minefields found or cleared");
        someHexes([](int i) { gDragon[i] ^= 1; });
        ExpectEveryPriceAsPlain("dragon's teeth built or blown");
        someHexes([](int i) { gTerrain[i] ^= 1; });
        ExpectEveryPriceAsPlain("terrain picture changed");
        someHexes([](int i) { gTerId[i] = gTerId[i] == TerrainCodes::Water ? TerrainCodes::ThickIce : TerrainCodes::Water; });
        ExpectEveryPriceAsPlain("terrain code changed");
        someHexes([](int i) { gBlock[i].Level = static_cast<std::int16_t>(gBlock[i].Level == -1 ? -2 : -1); });
        ExpectEveryPriceAsPlain("ground level changed");
        someHexes([](int i) { gBlock[i].TerrainFlags ^= static_cast<std::int32_t>(Terrain::Water | Terrain::Slope); });
        ExpectEveryPriceAsPlain("terrain flags changed");
        // Units walk into each other (the crowd) and the charges move.
        for (int u = 0; u < UnitCount; ++u) {
            gLoc[u].X = static_cast<std::int16_t>(3 + Next() % 4);
            gLoc[u].Y = static_cast<std::int16_t>(3 + Next() % 4);
            if (u % 2 == 0) {  // the twins stay alike
                gUnit[u].MovesUsed = gUnit[u + 1].MovesUsed = static_cast<std::uint8_t>(Next() % 4);
                gUnit[u].Speed = gUnit[u + 1].Speed = static_cast<std::uint8_t>(Next() % 3);
            }
        }
        ExpectEveryPriceAsPlain("units moved");
        ScenarioState.Season = static_cast<std::uint8_t>(1 + round % 2);
        ScenarioState.Month = static_cast<std::uint8_t>(round % 2 ? 1 : 6);
        ScenarioState.Mission[round & 1] = static_cast<std::uint8_t>(round % 3 == 0 ? 3 : 0);
        ControlMode = static_cast<std::int16_t>(round % 4);
        MapHeight = kSize - round % 2;
        ExpectEveryPriceAsPlain("the battle's facts changed");
    }
}

// The path search steers by the least price a step can have: no hex of any
// kind, with any crowd, charge, climb or season, costs a mover less than 1,
// and none but road-like ground costs less than 2 a mover that neither swims,
// hovers nor is an aircraft.
TEST_F(KeptPriceTest, NoHexCostsLessThanTheLeastPrice)
{
    using namespace Terrain;
    const int classes[] = {1, kHalftrackClass, 13, kHovercraftClass, 49, 163, 85, 3, 172, kSnowVehicleClass, 20, 44, 55};
    int paysTwo = 0;
    for (int round = 0; round < 12; ++round) {
        ResetBattle(kSize, kSize);
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y) SpoilHex(x, y);
        int n = 0;
        for (const int c : classes) {
            const int x = 1 + Next() % (kSize - 2), y = 1 + Next() % (kSize - 2), mc = Next() % 8;
            UnitRecord& u = PlaceUnit(n, x, y, n % 2, c, mc);
            ++n;
            u.SwimSpeed = static_cast<std::uint8_t>(Next() % 3 == 0 ? 2 : 0);
            u.CarriesBoat = static_cast<std::uint8_t>(Next() % 4 == 0);
            u.LoadCost = static_cast<std::uint8_t>(Next() % 30);
            u.MovesUsed = static_cast<std::uint8_t>(Next() % 4);
            u.Speed = static_cast<std::uint8_t>(Next() % 3);
            u.IsAircraft = static_cast<std::uint8_t>(c == 44 || Next() % 9 == 0);
        }
        PlaceUnit(n++, 1 + Next() % (kSize - 2), 1 + Next() % (kSize - 2), 0, kDemolitionClass);
        for (int k = 0; k < 12; ++k) PlaceUnit(n++, 3 + Next() % 4, 3 + Next() % 4, k % 2);  // crowds
        ScenarioState.Season = static_cast<std::uint8_t>(1 + round % 3 / 2);
        ScenarioState.Month = static_cast<std::uint8_t>(round % 4 < 2 ? 1 : 6);
        ScenarioState.Mission[round & 1] = 3;
        ControlMode = static_cast<std::int16_t>(round % 4);
        for (std::int16_t m = 0; m < UnitCount; ++m) {
            RebuildHexStackCounts(gUnit[m].Side);
            const bool two = MoveCostPricer(m, false).PaysTwoOffRoads();
            paysTwo += two;
            for (std::int16_t x = 0; x < kSize; ++x)
                for (std::int16_t y = 0; y < kSize; ++y) {
                    const bool road = (static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags) & RoadLike) != 0;
                    ASSERT_GE(HexMoveCost(x, y, m, 0), two && !road ? 2 : 1)
                        << "round " << round << " unit " << m << " class " << +gUnit[m].UnitClass << " at " << x << "," << y;
                }
        }
    }
    EXPECT_GT(paysTwo, 100);  // the bound of 2 is put to the test
}

// Every road-like hex within the reach of two hexes (by steps, both ways
// together) is found; one a step further may or may not be. Left out are
// those within a nearer reach, by the count the search goes by.
TEST_F(KeptPriceTest, RoadLikeGroundNearTwoHexesIsFound)
{
    using namespace Terrain;
    constexpr int w = 60, h = 70;
    for (int round = 0; round < 300; ++round) {
        ResetBattle(w, h);
        const Hex road{static_cast<int>(Next() % w), static_cast<int>(Next() % h)};
        gBlock[HexIndex(road)].TerrainFlags = static_cast<std::int32_t>(round % 2 ? Railway : SecondaryRoad);
        const Hex a{static_cast<int>(Next() % w), static_cast<int>(Next() % h)};
        const Hex b{static_cast<int>(Next() % w), static_cast<int>(Next() % h)};
        const int through = road.DistanceTo(a) + road.DistanceTo(b);
        const int reach = through + static_cast<int>(Next() % 5) - 2;
        if (reach >= through) {
            EXPECT_TRUE(RoadLikeNear(a, b, reach)) << "round " << round;
        }
        // Asked of the ring beyond a nearer reach: found there, and only there.
        const auto steps = [](Hex p, Hex q) { return std::max(std::abs(p.x - q.x), std::abs(p.y - q.y)); };
        const int counted = steps(road, a) + steps(road, b), beyond = counted + static_cast<int>(Next() % 5) - 3;
        EXPECT_EQ(RoadLikeNear(a, b, reach, beyond), counted > beyond && counted <= reach) << "round " << round;
        gBlock[HexIndex(road)].TerrainFlags = static_cast<std::int32_t>(Trees | Slope);
        EXPECT_FALSE(RoadLikeNear(a, b, reach)) << "round " << round;
    }
}

// Hexes holding from none to seven units each, side by side in one column:
// movers priced from kept prices weigh each crowd as the plain price does,
// steeply above three for a side the computer plays, and not at all where
// the crowd never counts (an aircraft's price).
TEST_F(KeptPriceTest, EveryCrowdIsWeighedAsThePlainPrice)
{
    ResetBattle(kSize, kSize);
    int n = 0;
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < r; ++k)
            PlaceUnit(n++, 10, 8 + r, 1);
    // Twins of each kind, so that the second of each is priced from the
    // first one's kept prices.
    const struct {
        int unitClass, moveClass;
    } movers[] = {{1, 0}, {55, 3}, {44, 7}};
    for (const auto& m : movers)
        for (int twin = 0; twin < 2; ++twin) {
            UnitRecord& u = PlaceUnit(n++, 3, 3, 0, m.unitClass, m.moveClass);
            u.IsAircraft = static_cast<std::uint8_t>(m.unitClass == 44);
        }
    for (const int control : {0, 1}) {
        ControlMode = static_cast<std::int16_t>(control);
        ExpectEveryPriceAsPlain(control == 0 ? "side 0 played by the computer" : "side 0 played by a player");
    }
}

} // namespace
