// The data page of a unit in play: shown for the viewing side's units only,
// unit 0 included, and closed by a click.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/shell/main_window.h"

#include "game/data/flow/turn_state.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "game/view/battle/unit_data_pages.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/screen_fixture.h"
#include "tests/common/starter_screen.h"

namespace {

// Each test reads a scenario, sets the viewing side and draws unit 0's page with a click already
// queued to end it. Printed collects the strings that were drawn and Drawn searches them for an
// exact match, so the page is judged by its text. SetUp empties that list after loading, so text
// from before the test cannot count.
class UnitDataPageInPlay : public StarterScreenTest {
protected:
    UnitDataPageInPlay() : StarterScreenTest("unitpage") {}
    void SetUp() override
    {
        StarterScreenTest::SetUp();
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        Printed().clear();
    }
    void ShowWithClick(std::int16_t unit)
    {
        plat::ScriptedInput script;
        // The click's frame is counted from the current one, so a second visit in the same test
        // still gets a click that lies ahead.
        script.Click(GameWindowLayer().FrameCount() + 5, 100, 100).CloseAfterEnd(100);
        screen_->Script(script);
        DrawUnitDataPage(unit);
    }
    static bool Drawn(const std::string& text)
    {
        for (const std::string& t : Printed())
            if (t == text) return true;
        return false;
    }
};

TEST_F(UnitDataPageInPlay, UnitZeroOfTheViewingSideGetsItsPage)
{
    ASSERT_EQ(+gUnit[0].Side, 0);
    CurrentSide = 0;
    gUnit[0].Experience = 71;
    ShowWithClick(0);
    screen_->WritePng("unit_data_page.png");
    EXPECT_TRUE(Drawn("WEAPON\n\n"));
    EXPECT_TRUE(Drawn("  71  \n"));
}

TEST_F(UnitDataPageInPlay, AnotherSidesUnitLeavesTheBoxEmpty)
{
    CurrentSide = 1;
    ShowWithClick(0);
    EXPECT_FALSE(Drawn("WEAPON\n\n"));
    // Printed is not emptied between the visits; the check above found no WEAPON, so a match now
    // comes from the second.
    InScenarioEditor = 1;
    ShowWithClick(0);
    EXPECT_TRUE(Drawn("WEAPON\n\n")) << "the editor shows every unit";
    InScenarioEditor = 0;
}

} // namespace
