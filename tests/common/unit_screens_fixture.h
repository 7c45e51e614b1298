// The unit screens' fixture: the starter folder and scenario on a headless
// screen, with every text drawn recorded (pane, place, ink, text).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/files/leader_names.h"
#include "game/core/shell/main_window.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace unit_screens_test {

struct Printed {
    int pane, x, y, ink;
    std::string text;
};
inline std::vector<Printed>& Log()
{
    static std::vector<Printed> log;
    return log;
}
inline void Capture(std::int32_t pane, std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table,
                    const char* text)
{
    Log().push_back({pane, x, y, table[9], text != nullptr ? text : ""});
}
// The texts drawn into the pane, in order.
inline std::vector<std::string> TextsOn(int pane)
{
    std::vector<std::string> out;
    for (const Printed& p : Log())
        if (p.pane == pane) out.push_back(p.text);
    return out;
}
inline bool Shown(const std::string& needle)
{
    for (const Printed& p : Log())
        if (p.text.find(needle) != std::string::npos) return true;
    return false;
}

} // namespace unit_screens_test

class UnitScreensTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("unitscreens");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        for (int sheet : {kMenuBut1, kActMenu}) ASSERT_TRUE(LoadInterfaceSheet(sheet));
        LoadRankTitles();
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        CurrentSide = 0;
        InScenarioEditor = 0;
        own_ = FirstUnitOfSide(0);
        enemy_ = FirstUnitOfSide(1);
        ASSERT_GE(own_, 0);
        ASSERT_GE(enemy_, 0);
        unit_screens_test::Log().clear();
        SetTextHook(unit_screens_test::Capture);
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        // The screens move the view and the pointer: the next test starts from start-up's.
        gInputState = InputState{};
        ResetMapView();
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    // A stored scenario in place of the first one (slot 3 has company HQs and leaders).
    void LoadScenario(int slot)
    {
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, slot, 0, nullptr)) << SaveFileError();
        own_ = FirstUnitOfSide(0);
        enemy_ = FirstUnitOfSide(1);
    }
    // Frames counted from now, as the scripts want them.
    static std::uint64_t Frame(int n) { return GameWindowLayer().FrameCount() + static_cast<std::uint64_t>(n); }
    void Run(plat::ScriptedInput& script) { screen_->Script(script); }

    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
    std::int16_t own_ = -1, enemy_ = -1;
};
