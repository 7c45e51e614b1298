// The movement, sight and fire rules draw no random numbers: only the morale
// rolls and the map-side coin toss do (tested with their rules).
#include "game/core/numbers/random.h"

#include "game/rules/map/line_trace.h"
#include "game/rules/map/move_range.h"
#include "game/rules/map/path_search.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

#include "tests/common/small_battle.h"

namespace {

class DrawsTest : public RulesTest {};

TEST_F(DrawsTest, MovementSightAndFireRulesDrawNothing)
{
    using namespace Terrain;
    UnitRecord& u = PlaceUnit(0, 10, 10, 0, 12, 3);
    u.WeaponSlot[0] = 3;
    u.Ammo[0][1] = 5;
    u.RateOfFire = 8;
    PlaceUnit(1, 14, 12, 1).IsAircraft = 1;
    SetFlags(12, 10, Trees | Slope);
    Cell(12, 11).SmokeFire = 30;
    ControlMode = 0;
    ScriptedRandom script;
    FindHexPath(0, 32000, {10, 10}, {20, 14});
    MovementRange(0);
    HexMoveCost(12, 10, 0, 1);
    LineOfSightBothWays(10, 10, 14, 12, 3, 3, 30, 0);
    WeaponShotsPerTurn(0, 0, false);
    WeaponMayEngage(0, 1, 0);
    HalveShotsLeft(0);
    UnitStatusText(0, true);
    UnitSightRangeCapped(0);
    UnitElevation(0);
    CanUnitAct(0);
    EXPECT_EQ(script.Requests().size(), 0u);
}

}  // namespace
