// The whole game from GameMain: a stored scenario meant against the computer
// started from the opening menu with the computer on its default side. The
// computer deploys its own force: the only deployment menu the player meets
// is his own side's, and the computer's units are not shown to him there.
// A stored battle's opening barrage is fired whoever plays the side.
#include <string>
#include <vector>

#include "game/core/hex/hexgeom.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"

#include "tests/common/screen_driver.h"
#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr int kFuldaGap = 0, kWerraBridge = 5;
constexpr std::int16_t kQuitDeploy = 6;

class StarterScenarioGame : public WholeGame {};

// A stored battle from the opening menu, side 1 played by the computer or
// by a second player; nobody gives an order. Each Soviet battery's stored
// barrage is announced in the message bar in the first turn, before a
// vehicle of side 1 has moved, aimed at the hex its scenario gives it on
// the U.S. positions (the fall of the shot may walk it a hex or two).
struct Barrage {
    const char* battery;
    int x, y;
};
struct BarrageCase {
    const char* name;
    int slot;
    bool computer;
    std::vector<Barrage> barrages;
};
const BarrageCase kBarrageCases[] = {
    {"FuldaGapComputer", kFuldaGap, true, {{"152mm Battery", 10, 9}}},
    {"FuldaGapPlayer", kFuldaGap, false, {{"152mm Battery", 10, 9}}},
    {"WerraBridgeComputer", kWerraBridge, true, {{"152mm Battery", 11, 10}, {"122mm Battery", 13, 17}, {"BM-21 Battery", 11, 10}}},
    {"WerraBridgePlayer", kWerraBridge, false, {{"152mm Battery", 11, 10}, {"122mm Battery", 13, 17}, {"BM-21 Battery", 11, 10}}},
};

class OpeningBarrage : public WholeGame, public ::testing::WithParamInterface<BarrageCase> {};

TEST_P(OpeningBarrage, EachSovietBatteryOpensTheBattleOnItsHex)
{
    static const BarrageCase* c = nullptr;
    c = &GetParam();
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        static ScreenDriver* driver = &d;
        static const auto allAnnounced = [] {
            for (const Barrage& b : c->barrages)
                if (!driver->PrintedContaining(std::string(b.battery) + " bombardment")) return false;
            return true;
        };
        StartScenario(d, c->slot);
        if (c->computer) d.When("the computer on side 1", [] { return ScreenDriver::ShowsButton(kControlContinue); },
                                [](StepInput& in) { in.Button(kControlContinue); });
        else BothHuman(d);
        d.WhenUntil(
            "half-turns without orders until the barrages",
            [] { return ScreenDriver::Shows("HUMAN DEPLOY") || ScreenDriver::Shows("START TURN") || OnOrdersScreen() || allAnnounced(); },
            [](StepInput& in) {
                if (allAnnounced()) return;
                if (ScenarioState.Turn > 1) Fail("not every barrage came in the first turn");
                if (ScreenDriver::Shows("HUMAN DEPLOY")) in.Button(kQuitDeploy);
                else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
                else in.Wait(5).Key('Q').Wait(20).Key('Y');
                in.Wait(5);
            },
            [] { return allAnnounced(); });
        d.When("the barrages fell on their hexes", [] { return true; }, [](StepInput& in) {
            if (ScenarioState.Turn > 1) Fault("a barrage came after the first turn");
            for (int n = 0; n < UnitCount; ++n) {
                const UnitRecord& u = gUnit[n];
                if (!u.InUse || u.Side != 1) continue;
                if (u.MoveCount > 0 && u.IsVehicle) Fault(std::string("a barrage came after ") + u.Name + " moved");
                for (const Barrage& b : c->barrages)
                    if (std::string(u.Name).rfind(b.battery, 0) == 0 &&
                        HexDistance(u.TargetX, u.TargetY, static_cast<std::int16_t>(b.x), static_cast<std::int16_t>(b.y)) > 2)
                        Fault(std::string(b.battery) + " fired at " + std::to_string(+u.TargetX) + "," + std::to_string(+u.TargetY));
            }
            in.Wait(2);
        });
    }), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(WhoeverPlaysTheAssault, OpeningBarrage, ::testing::ValuesIn(kBarrageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarterScenarioGame, WerraBridgeAgainstTheComputerAsksThePlayerToDeployOnlyHisOwnSide)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartScenario(d, kWerraBridge);
        d.When("player control, the computer on side 1", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        d.When("the first deployment menu", [] { return ScreenDriver::Shows("HUMAN DEPLOY"); }, [](StepInput& in) {
            if (ViewingSide != 0) Fault("the player is asked to deploy the computer's side " + std::to_string(ViewingSide));
            for (int n = 0; n < UnitCount; ++n)
                if (gUnit[n].InUse && gUnit[n].Side == 1 && gLoc[n].X >= 0 && gLoc[n].Hidden == 0)
                    Fault(std::string("the computer's unit is shown: ") + gUnit[n].Name);
            in.Button(kQuitDeploy);
        });
        d.When("side 0's turn menu", [] { return ScreenDriver::Shows("START TURN"); }, [](StepInput& in) {
            if (ViewingSide != 0) Fault("the first turn menu is not the player's");
            in.Wait(2);
        });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
