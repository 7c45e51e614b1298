// The HQ menu driven by scripted input: the menu on the starter force, the
// formation -1 shortcut, control switches, and the editor's number prompts
// keeping their old values on Esc.
#include "unit_screens_fixture.h"

#include "game/data/records/chunk_blocks.h"
#include "game/screens/battle/hq_menu.h"
#include "game/screens/rules/hq_rules.h"
#include "game/screens/state/selection_state.h"

namespace {

// Runs HqMenu on live game state and checks the formation it returns and the globals it changes.
// The scripted tests queue clicks and keys on frames counted from Frame(20), pass the script to
// Run and then call HqMenu, which uses up the input before it returns. The number prompts are also
// checked without a screen, through two functions that take the old value and the answer.
class HqMenuTest : public UnitScreensTest {};

TEST_F(HqMenuTest, NoFormationSelectsTheFirstUnit)
{
    EXPECT_EQ(HqMenu(-1), int{gUnit[own_].Formation});
    EXPECT_EQ(LastSelectedUnit, own_);
    EXPECT_EQ(HqMenu(400), int{gUnit[own_].Formation});
}

TEST_F(HqMenuTest, AnswersOfTheNumberPrompts)
{
    struct Case {
        std::uint8_t old;
        std::int16_t answer;
        std::uint8_t reaction, level;
    };
    // -9999 keeps the old value in both functions. Other answers here become the reaction turn
    // unchanged, while the level accepts 1 and 3 and drops to 0 for 5, 2 and 0: old 3 with answer
    // 2 gives turn 2, level 0.
    const Case cases[] = {
        {1, -9999, 1, 1}, {3, -9999, 3, 3}, {0, 5, 5, 0}, {1, 1, 1, 1}, {1, 3, 3, 3}, {3, 2, 2, 0}, {1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReactionTurnFromAnswer(c.old, c.answer), c.reaction) << c.answer;
        EXPECT_EQ(LevelFromAnswer(c.old, c.answer), c.level) << c.answer;
    }
}

TEST_F(HqMenuTest, EscAtTheReactionPromptKeepsTheTurn)
{
    InScenarioEditor = 1;
    const std::int16_t f = gUnit[own_].Formation;
    gForm[f].HoldOrders = 4;
    plat::ScriptedInput script;
    const auto at = Frame(20);
    script.Click(at, 272, 404).Key(at + 30, 0x1B).Key(at + 60, 0x1B).CloseAfterEnd(100);
    Run(script);
    EXPECT_EQ(HqMenu(f), f);
    EXPECT_EQ(+gForm[f].HoldOrders, 4);
}

TEST_F(HqMenuTest, ShowsTheStarterForceAndSwitchesControl)
{
    LoadScenario(3);
    ScenarioState.Turn = 0;
    const std::int16_t f = gUnit[own_].Formation;
    // Starting from 0 makes the 1 expected below the result of the click.
    gFormCon[f] = 0;
    plat::ScriptedInput script;
    const auto at = Frame(20);
    script.Click(at, 62, 46).Key(at + 40, 0x1B).CloseAfterEnd(100);
    Run(script);
    const std::int16_t shown = HqMenu(f);
    screen_->WritePng("hq_menu.png");
    EXPECT_EQ(shown, f);
    EXPECT_EQ(gFormCon[f], 1) << "the control switch of the first formation listed";
    EXPECT_TRUE(unit_screens_test::Shown("UNITS"));
    EXPECT_TRUE(unit_screens_test::Shown("Controlled"));
}

} // namespace
