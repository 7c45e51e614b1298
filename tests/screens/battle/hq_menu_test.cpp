// The HQ menu driven by scripted input: the menu on the starter force, the
// formation -1 shortcut, control switches, and the editor's number prompts
// keeping their old values on Esc.
#include <cstdio>

#include "game/data/battle/selection_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"

#include "game/rules/battle/hq_rules.h"
#include "game/rules/campaign/campaign_forces.h"

#include "game/screens/battle/hq_menu.h"

#include "tests/common/unit_screens_fixture.h"

namespace {

// Runs the real HQ menu on the global unit and formation tables and feeds it scripted clicks and
// keys. The scripted tests first put the tables and the turn in a known state, then queue input at
// frames counted from Frame(20), pass it to Run, and only then call HqMenu, which works through
// the input until it returns. Results are read back from the return value, the global tables and
// the log of printed text.
class HqMenuTest : public UnitScreensTest {};

TEST_F(HqMenuTest, NoFormationSelectsTheFirstUnit)
{
    // Both -1 and 400 must come back as the formation of own_, and the first call must also move
    // the selection there.
    EXPECT_EQ(HqMenu(-1), int{gUnit[own_].Formation});
    EXPECT_EQ(LastSelectedUnit, own_);
    EXPECT_EQ(HqMenu(400), int{gUnit[own_].Formation});
}

TEST_F(HqMenuTest, AnswersOfTheNumberPrompts)
{
    // An answer of -9999 keeps the old value in both functions. Otherwise the reaction turn takes
    // the answer as it stands, while the level keeps 1 and 3 but turns 0, 2 and 5 into 0: old 3
    // with answer 2 gives reaction 2, level 0.
    struct Case {
        std::uint8_t old;
        std::int16_t answer;
        std::uint8_t reaction, level;
    };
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
    // A value other than zero, so an Esc stored as 0 would show.
    gForm[f].HoldOrders = 4;
    plat::ScriptedInput script;
    const auto at = Frame(20);
    // The click opens the prompt, the first Esc gives it up and the second leaves the menu, so
    // HqMenu can return.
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
    // Starting at 0 makes the 1 expected below proof that the click switched it.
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
    const std::uint32_t value = SumForceCost(CurrentSide);
    EXPECT_GT(value, 0u);
    EXPECT_TRUE(unit_screens_test::Shown("FORCE VALUE " + std::to_string(value))) << "the force value at turn 0";
}

// The way-point button of the first formation listed opens the way-point
// screen, but not for a formation whose HQ is of an excluded class.
TEST_F(HqMenuTest, TheWayPointButtonOpensTheScreenOnlyForAnHqThatMoves)
{
    LoadScenario(3);
    ScenarioState.Turn = 0;
    const std::int16_t f = gUnit[own_].Formation;
    const std::int16_t hq = gForm[f].HqUnit;
    ASSERT_GE(hq, 0);
    const std::uint8_t own = gUnit[hq].UnitClass;
    for (const std::uint8_t c : {own, std::uint8_t{44}, std::uint8_t{155}, std::uint8_t{223}}) {
        gUnit[hq].UnitClass = c;
        // The first pass does print the way-point text, so a log kept from it would make the later
        // passes fail.
        unit_screens_test::Log().clear();
        plat::ScriptedInput script;
        const auto at = Frame(20);
        // Three Esc keys serve both outcomes, since an opened way-point screen has to be left
        // before the menu itself.
        script.Click(at, 42, 46).Key(at + 40, 0x1B).Key(at + 80, 0x1B).Key(at + 120, 0x1B).CloseAfterEnd(160);
        Run(script);
        HqMenu(f);
        EXPECT_EQ(unit_screens_test::Shown("MOVE CURSOR TO WAY-POINT 1"), c == own) << int{c};
    }
    gUnit[hq].UnitClass = own;
}

TEST_F(HqMenuTest, TwentyFormationsShowNextAndTheTwentiethBeginsThePage)
{
    for (int u = 0; u < kMaxUnits; ++u) gUnit[u].InUse = 0;
    for (int f = 0; f < kMaxFormations; ++f) gForm[f].InUse = 0;
    // Formation f has unit f as its HQ and only member, so the name Unit19 stands for the
    // twentieth formation.
    for (int f = 0; f < 22; ++f) {
        gForm[f].InUse = 1;
        gForm[f].Side = 0;
        gForm[f].Designation = static_cast<std::int16_t>(f);
        gForm[f].HqUnit = static_cast<std::int16_t>(f);
        UnitRecord& u = gUnit[f];
        u.InUse = 1;
        u.Side = 0;
        u.Formation = static_cast<std::int16_t>(f);
        std::snprintf(u.Name, sizeof u.Name, "Unit%02d", f);
    }
    UnitCount = 22;
    plat::ScriptedInput script;
    const auto at = Frame(20);
    script.Click(at, 492, 448).Key(at + 40, 0x1B).CloseAfterEnd(100);
    Run(script);
    HqMenu(0);
    bool topOfPage = false, elsewhere = false, first = false;
    for (const auto& p : unit_screens_test::Log()) {
        if (p.text.find("First") != std::string::npos) first = true;
        // The log covers the pages before and after the click. Unit19 in the column at x 505 may
        // appear just at y 35, the top row; at another height it would have been listed on the
        // first page or lower on the second.
        if (p.text.find("Unit19") == std::string::npos || p.x != 505) continue;
        (p.y == 35 ? topOfPage : elsewhere) = true;
    }
    EXPECT_FALSE(elsewhere) << "the twentieth formation is not on the first page";
    EXPECT_TRUE(topOfPage) << "Next starts the page with it";
    EXPECT_TRUE(first) << "and offers First";
}

} // namespace
