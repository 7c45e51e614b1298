// The campaign editor's nation picker by scripted input: the flag grid
// within its dates only, a flag picks, EXIT puts the nation back, Esc does
// nothing and CONTINUE keeps the pick.
#include <gtest/gtest.h>

#include "game/rules/setup/nation_grid.h"

#include "game/screens/setup/nation_pick.h"

#include "tests/common/battle_fixture.h"

namespace battle_test {
namespace {

// Runs the nation picker with queued button presses and compares its return value with the nation
// stored for that player. A flag press writes the nation at once, so EXIT has to restore the
// earlier one while CONTINUE leaves it alone. The second test opens the picker at a date when the
// grid is not offered.
constexpr std::int16_t kFlag = 1000, kExit = 198, kContinue = 199;
constexpr std::uint8_t kGB = 7, kRussia = 11;

class NationalityPick : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
    }
};

TEST_F(NationalityPick, AFlagPicksExitPutsItBackAndContinueKeepsIt)
{
    ScenarioState.Nation[0] = kGB;
    ScenarioState.Month = 6;
    ScenarioState.Year = 85;
    driver.When("picker", [] { return ScreenDriver::ShowsButton(kContinue) && ScreenDriver::Shows("CONTINUE"); },
                [](StepInput& in) { in.Button(GridButtonOfNation(kRussia)); });
    driver.When("Russia picked", [] { return ScenarioState.Nation[0] == kRussia && ScreenDriver::ShowsButton(kExit); },
                [this](StepInput& in) {
                    screen.WritePng("nationality_picker.png");
                    // EXIT is pressed after Esc on the same screen, so the step also depends on
                    // Esc leaving the picker open.
                    in.Key(27).Wait(10).Button(kExit);
                });
    EXPECT_EQ(NationalityPicker(0), kGB) << "EXIT puts the nation back";
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(driver.WasPrinted("PLAYER NATIONALITY"));

    // The first run put the nation back to kGB, so the second starts from the same state once the
    // finished steps are cleared.
    driver.Clear();
    driver.When("picker again", [] { return ScreenDriver::ShowsButton(kContinue); },
                [](StepInput& in) { in.Button(GridButtonOfNation(kRussia)).Wait(10).Button(kContinue); });
    EXPECT_EQ(NationalityPicker(0), kRussia);
    EXPECT_EQ(int{ScenarioState.Nation[0]}, kRussia);
}

TEST_F(NationalityPick, OutsideItsDatesOnlyTheNationExitAndContinueAreShown)
{
    ScenarioState.Nation[1] = kGB;
    ScenarioState.Month = 12;
    ScenarioState.Year = 45;  // 12/1945
    // Both start with the opposite of the expected value, so a step that never ran fails the test.
    static bool gridShown = true, flagShown = false;
    driver.When("picker", [] { return ScreenDriver::ShowsButton(kContinue); }, [](StepInput& in) {
        gridShown = ScreenDriver::ShowsButton(GridButtonOfNation(kRussia));
        flagShown = ScreenDriver::ShowsButton(kFlag);
        in.Button(kContinue);
    });
    EXPECT_EQ(NationalityPicker(1), kGB);
    EXPECT_FALSE(gridShown);
    EXPECT_TRUE(flagShown);
}

} // namespace
} // namespace battle_test
