// The three starter defences deployed by the computer, as stored scenarios
// and with the stored-scenario mark clear (so the helicopters, the held-back
// armour, the mined start hexes and the line correction run as well).
#include <gtest/gtest.h>

#include "game/data/battle/deployment_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/ob/slots.h"

#include "game/rules/computer/computer_turn.h"

#include "tests/common/battle_fixture.h"

namespace battle_test {
namespace {

class DefenceScenarios : public WholeBattle {};

int Obstacles()
{
    int n = 0;
    for (int i = kBuiltObjectFirst; i <= kBuiltObjectLast; ++i) n += gLoc[i].X >= 1;
    for (int i = kFreeObjectFirst; i < kFreeObjectFirst + 1000; ++i) n += gLoc[i].X >= 1;
    return n;
}

TEST_F(DefenceScenarios, EachDefenceIsDeployedWithItsBuildPointsSpent)
{
    struct Case {
        std::int16_t slot;
        std::uint16_t points;
        bool beach, river;
    };
    const Case cases[] = {{10, 40, true, false}, {11, 60, false, true}, {12, 30, false, false}};
    for (const Case& c : cases)
        for (int stored = 0; stored < 2; ++stored) {
            SCOPED_TRACE("slot " + std::to_string(c.slot) + (stored ? " stored" : " generated"));
            StartAsTheGameDoes();
            LoadScenario(c.slot);
            ASSERT_EQ(BuildPoints[1], c.points);
            ASSERT_EQ(gCompDeploy[1], 1);
            EXPECT_EQ(gBeach != 0, c.beach);
            EXPECT_EQ(gWideRiver != 0, c.river);
            EXPECT_EQ(+ScenarioState.Mission[1], 3);
            ScenarioState.ScenarioLoaded = static_cast<std::uint8_t>(stored);
            ControlMode = 1;
            PlaceUnitsAtBattleStart(-1);
            AutoDeploySide(1);
            EXPECT_EQ(BuildPoints[1], 0);
            EXPECT_GT(Obstacles(), 0);
            int ashore = 0;
            for (std::int16_t u = 0; u < UnitCount; ++u) {
                const UnitRecord& unit = gUnit[u];
                if (!unit.InUse || unit.Carrier >= 0 || unit.NotYetArrived || unit.OffMap) continue;
                EXPECT_FALSE(IsOffMap(gLoc[u].X, gLoc[u].Y)) << u;
                if (unit.Side == 1 && stored == 0 && u != FirstUnitOfSide(1)) {
                    EXPECT_GT(+gLoc[u].X, MapWidth / 2) << u;
                }
                if (unit.Side == 0 && unit.UnitClass == 1) ++ashore;
            }
            // On the beach every Marine rifle squad is aboard a landing craft.
            if (c.beach) {
                EXPECT_EQ(ashore, 0);
            }
        }
}

} // namespace
} // namespace battle_test
