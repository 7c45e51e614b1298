// Whether a hex can take a newly placed unit or obstacle.
#include <gtest/gtest.h>

#include "game/rules/map/placement_services.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/small_battle.h"

namespace {

// Checks IsHexFreeForPlacement against a table of single-hex situations. Each row starts from a
// fresh 40 by 40 battle, writes its terrain flags, mine, wire and perhaps a unit to one hex, and
// compares the answer with the expected one. Coordinates beyond the map are tried last.
class PlacementServicesTest : public RulesTest {};

TEST_F(PlacementServicesTest, AHexIsFreeOnlyInsideTheBorderAndWithoutObstacles)
{
    using namespace Terrain;
    struct Case {
        const char* name;
        int x, y;
        std::uint32_t flags;
        int mine, wire, unit;
        bool free;
    };
    // On a 40 by 40 map, columns and rows 0 and 39 form the border, so 38 is the last playable
    // index. Water blocks a hex by itself, but a bridge or road flag beside it frees the hex
    // again.
    const Case cases[] = {
        {"open ground", 10, 10, 0, 0, 0, 0, true},
        {"the border column", 0, 10, 0, 0, 0, 0, false},
        {"the last border row", 10, 39, 0, 0, 0, 0, false},
        {"the last playable hex", 38, 38, 0, 0, 0, 0, true},
        {"a mine", 10, 10, 0, 1, 0, 0, false},
        {"wire", 10, 10, 0, 0, 1, 0, false},
        {"a unit", 10, 10, 0, 0, 0, 1, false},
        {"a stone building", 10, 10, StoneBuilding, 0, 0, 0, false},
        {"a wooden building", 10, 10, WoodBuilding, 0, 0, 0, false},
        {"water", 10, 10, Water, 0, 0, 0, false},
        {"water under a bridge", 10, 10, Water | WoodBridge, 0, 0, 0, true},
        {"water with a road", 10, 10, Water | SecondaryRoad, 0, 0, 0, true},
        {"trees", 10, 10, Trees, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        SetFlags(c.x, c.y, c.flags);
        gMine[HexIndex(c.x, c.y)] = static_cast<std::uint8_t>(c.mine);
        gWire[HexIndex(c.x, c.y)] = static_cast<std::uint8_t>(c.wire);
        if (c.unit != 0) PlaceUnit(0, c.x, c.y);
        EXPECT_EQ(IsHexFreeForPlacement(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)), c.free)
            << c.name;
    }
    // Off-map coordinates must give false. 32000 still fits in 16 bits, so it arrives as a large
    // row and not as a wrapped negative one.
    EXPECT_FALSE(IsHexFreeForPlacement(-5, 10));
    EXPECT_FALSE(IsHexFreeForPlacement(10, 32000));
}

}  // namespace
