// A campaign generated with CAMPAIGN SET UP's defaults, from GameMain and the
// opening menu: the first battle's computer side has bought its force from
// its own nation's OB file, every unit named, typed and on the map, and the
// player's units are drawn on the first orders screen.
#include <string>

#include "platform/window_messages.h"

#include "game/rules/campaign/campaign_rules.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr std::int16_t kCampaignsButton = 202, kGenerate = 801, kSetupContinue = 199;
constexpr std::int16_t kPurchaseDone = 999, kQuitDeploy = 6, kTextContinue = 3;

bool OnPurchase() { return ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE"); }

// What is wrong with the side's units; empty when each is named, has its
// type and strength and stands on the map.
std::string FaultsOfSide(int side, int& units)
{
    std::string faults;
    units = 0;
    for (int n = 0; n < kMaxUnits; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != side) continue;
        ++units;
        const std::string name(u.Name, strnlen(u.Name, sizeof u.Name));
        const MapObjectRecord& o = gLoc[n];
        if (name.empty() || u.TypeSlot < 0 || u.Strength == 0 || u.Icon == 0)
            faults += " unit " + std::to_string(n) + " \"" + name + "\" has no name, type or strength;";
        else if (o.X < 0 || o.X >= MapWidth || o.Y < 0 || o.Y >= MapHeight)
            faults += " " + name + " is not on the map;";
    }
    return faults;
}

} // namespace

class CampaignNationsGame : public WholeGame {};

TEST_F(CampaignNationsGame, TheFirstGeneratedBattlesComputerSideHasNamedUnitsOnTheMap)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.SetPatience(20000);
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); },
               [](StepInput& in) { in.Wait(10).Button(kCampaignsButton); });
        d.When("campaign mode", [] { return ScreenDriver::ShowsButton(kGenerate); },
               [](StepInput& in) { in.Button(kGenerate); });
        ScreenDriver* driver = &d;
        d.When("CAMPAIGN SET UP", [driver] { return driver->WasPrinted("CAMPAIGN SET UP") && ScreenDriver::ShowsButton(kSetupContinue); },
               [](StepInput& in) {
                   std::fprintf(stderr, "nations: campaign players %d %d %d %d\n", SetupPlayerNations[0], SetupPlayerNations[1],
                                SetupPlayerNations[2], SetupPlayerNations[3]);
                   in.Button(kSetupContinue);
               });
        // Whatever comes before the first orders screen is passed as a player would.
        for (int i = 0; i < 200; ++i)
            d.When("on to the first orders screen", [] { return true; }, [i](StepInput& in) {
                if (OnOrdersScreen()) return;
                if (OnPurchase()) in.Button(kPurchaseDone);
                else if (ScreenDriver::Shows("HUMAN DEPLOY")) in.Button(kQuitDeploy);
                else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
                else if (ScreenDriver::Shows("Password")) in.Button(kSecurityContinue);
                else if (ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On")) in.Button(kTextContinue);
                else if (ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Attack")) in.Button(1);
                else if (i % 10 == 9) in.Key(plat::vk::kReturn);  // a message that waits for a key
                in.Wait(10);
            });
        d.When("the first orders screen", [] { return OnOrdersScreen() && ViewingSide == 0; }, [](StepInput& in) {
            in.Wait(20);
        });
        d.When("the first orders screen drawn", [] { return OnOrdersScreen() && ViewingSide == 0; }, [](StepInput&) {
            WriteFramePng("campaign_nations_orders.png");
            std::fprintf(stderr, "nations: the first battle: nation %d against nation %d\n", +ScenarioState.Nation[0],
                         +ScenarioState.Nation[1]);
            ExpectUnitsDrawn(0, "the first orders screen");
            int units = 0;
            const std::string faults = FaultsOfSide(1, units);
            if (units == 0) Fault("side 1 has no unit");
            if (!faults.empty()) Fault("side 1:" + faults);
            if (SideBroken[1] != 0) Fault("side 1 is broken at the start");
        });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace whole_game
