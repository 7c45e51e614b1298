// The scenario editor's reinforcement prompts, typed through the window layer.
#include <string>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/records/records_tables.h"

#include "game/view/editor/reinforcement_editor.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/screen_fixture.h"
#include "tests/common/small_battle.h"

namespace {

// Feeds scripted keystrokes to the reinforcement prompts of one unit and checks the turn, arrival
// chance and entry hex left in its record. SetUp puts unit 1 on hex 12,17; a test then queues its
// keys with Answers and calls EditUnitReinforcement. Answers has to come first, since nothing more
// is typed once that call has begun.
class ReinforcementEditorTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        screen_test::InstallMadeUpFonts();
        CurrentPane = kPaneWholeScreen;
        small_battle::Reset(40, 40);
        UnitCount = 2;
        gUnit[1].InUse = 1;
        gUnit[1].Passenger = -1;
        gUnit[1].Carrier = -1;
        gLoc[1].X = 12;
        gLoc[1].Y = 17;
    }
    // Each answer typed and ended with Enter (13) or Esc (27).
    void Answers(std::initializer_list<std::pair<std::string, int>> answers)
    {
        // Keys start after the frames already counted and stand two frames apart. If the first
        // frame is f, "70" and Enter fall on f, f + 2 and f + 4, and the next answer begins at f +
        // 6.
        std::uint64_t frame = GameWindowLayer().FrameCount() + 1;
        for (const auto& [text, end] : answers) {
            for (char c : text) {
                script.Type(frame, std::string(1, c));
                frame += 2;
            }
            script.Key(frame, end);
            frame += 2;
        }
        screen.Script(script);
    }
    screen_test::HeadlessScreen screen;
    plat::ScriptedInput script;
};

TEST_F(ReinforcementEditorTest, TheTurnAndChanceTypedAreStoredWithTheUnitsHex)
{
    Answers({{"70", 13}, {"40", 13}});
    EditUnitReinforcement(1);
    // The 70 typed comes back as 50, so the turn is limited before it is stored; the chance of 40
    // is kept as typed.
    EXPECT_EQ(+gUnit[1].ReinforcementTurn, 50);
    EXPECT_EQ(+gUnit[1].ArrivalChance, 40);
    EXPECT_EQ(+gUnit[1].EntryX, 12);
    EXPECT_EQ(+gUnit[1].EntryY, 17);
}

TEST_F(ReinforcementEditorTest, EscAtTheTurnClearsTheReinforcement)
{
    // Values other than zero beforehand, so the zeros below prove a clearing.
    gUnit[1].ReinforcementTurn = 5;
    gUnit[1].ArrivalChance = 30;
    Answers({{"", 27}});
    EditUnitReinforcement(1);
    EXPECT_EQ(+gUnit[1].ReinforcementTurn, 0);
    EXPECT_EQ(+gUnit[1].ArrivalChance, 0);
    EXPECT_EQ(+gUnit[1].EntryX, 0);
}

TEST_F(ReinforcementEditorTest, AUnitOffTheMapIsNotAsked)
{
    gLoc[1].X = gLoc[1].Y = -1;
    // Were the prompts shown, these keys would store 4 and 50.
    Answers({{"4", 13}, {"50", 13}});
    EditUnitReinforcement(1);
    EXPECT_EQ(+gUnit[1].ReinforcementTurn, 0);
    EXPECT_EQ(+gUnit[1].EntryX, 0);
    EXPECT_EQ(+gUnit[1].EntryY, 0);
}

}  // namespace
