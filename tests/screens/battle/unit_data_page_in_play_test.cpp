// The data page of a unit in play: shown for the viewing side's units only,
// unit 0 included, and closed by a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/flow/turn_state.h"
#include "game/view/battle/unit_data_pages.h"
#include "game/core/shell/main_window.h"
#include "game/view/toolkit/text_output.h"
#include "platform/scripted_input.h"

namespace {

std::vector<std::string> gTexts;

class UnitDataPageInPlay : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("unitpage");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        gTexts.clear();
        SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
            if (t != nullptr) gTexts.emplace_back(t);
        });
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    void ShowWithClick(std::int16_t unit)
    {
        plat::ScriptedInput script;
        script.Click(GameWindowLayer().FrameCount() + 5, 100, 100).CloseAfterEnd(100);
        screen_->Script(script);
        DrawUnitDataPage(unit);
    }
    static bool Drawn(const std::string& text)
    {
        for (const std::string& t : gTexts)
            if (t == text) return true;
        return false;
    }
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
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
    InScenarioEditor = 1;
    ShowWithClick(0);
    EXPECT_TRUE(Drawn("WEAPON\n\n")) << "the editor shows every unit";
    InScenarioEditor = 0;
}

} // namespace
