// The unit panel of the message bar and the status line: who sees what, the
// carried unit's top carrier, dropped targets, ranges by the range setting,
// and the short status words.
#include "game/core/files/leader_names.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/shell/settings.h"

#include "game/rules/battle/leader_titles.h"
#include "game/rules/battle/short_status.h"

#include "game/view/battle/status_line.h"
#include "game/view/battle/unit_panels.h"

#include "tests/common/unit_screens_fixture.h"

using unit_screens_test::Shown;
using unit_screens_test::TextsOn;

namespace {

// Checks what the unit panel and the status line print, along with the short status words and the
// leaders' rank titles. A test sets the global unit and scenario tables, clears the log, draws,
// and then searches the log with Shown or TextsOn. The calls under test also write to those
// tables: drawing the panel drops targets and sightings, and asking for a status word can clear
// the move count. Loops therefore set their state again before each draw.
enum class Expect { Full, NameAndStatus, Empty };

struct VisibilityCase {
    const char* what;
    bool enemy;
    std::uint8_t hidden;
    std::uint8_t editor;
    Expect expect;
};

class UnitPanel : public UnitScreensTest {};

TEST_F(UnitPanel, WhatEachUnitShows)
{
    // The hidden flag makes no difference to the player's own unit. For an enemy it empties the
    // panel, unless the editor is open, which shows everything.
    const VisibilityCase cases[] = {
        {"own unit", false, 0, 0, Expect::Full},
        {"own unit the enemy has not seen", false, 1, 0, Expect::Full},
        {"spotted enemy", true, 0, 0, Expect::NameAndStatus},
        {"hidden enemy", true, 1, 0, Expect::Empty},
        {"hidden enemy in the editor", true, 1, 1, Expect::Full},
    };
    ScenarioState.Turn = 3;
    for (const VisibilityCase& c : cases) {
        const std::int16_t u = c.enemy ? enemy_ : own_;
        gLoc[u].Hidden = c.hidden;
        InScenarioEditor = c.editor;
        // The log grows with each draw, so without this a text from an earlier case could satisfy
        // the checks.
        unit_screens_test::Log().clear();
        DrawUnitPanel(u, 0);
        const auto texts = TextsOn(kPaneMessageBar);
        switch (c.expect) {
        case Expect::Full:
            EXPECT_TRUE(Shown("SHOTS: ")) << c.what;
            EXPECT_TRUE(Shown("MOVES: ")) << c.what;
            break;
        case Expect::NameAndStatus:
            ASSERT_EQ(texts.size(), 2u) << c.what;
            // The panel cuts the name to 15 characters and ends the line. The second text is only
            // counted, not compared.
            EXPECT_EQ(texts[0], std::string(gUnit[u].Name).substr(0, 15) + "\n") << c.what;
            EXPECT_FALSE(Shown("SHOTS: ")) << c.what;
            break;
        case Expect::Empty: EXPECT_TRUE(texts.empty()) << c.what; break;
        }
    }
    unit_screens_test::Log().clear();
    DrawUnitPanel(-1, 0);
    EXPECT_TRUE(TextsOn(kPaneMessageBar).empty()) << "no unit";
}

TEST_F(UnitPanel, ACarriedUnitNamesItsTopCarrier)
{
    const std::int16_t a = own_, b = NextUnitOfSide(0, a, false), c = NextUnitOfSide(0, b, false);
    // Stops the test before a negative unit number is used as an index.
    ASSERT_GE(c, 0);
    // Unit c rides in b and b in a, so the panel has to climb two links; the -1 on a ends the
    // chain.
    gUnit[c].Carrier = b;
    gUnit[b].Carrier = a;
    gUnit[a].Carrier = -1;
    DrawUnitPanel(c, 0);
    EXPECT_TRUE(Shown(std::string("CARRIED BY: ") + std::string(gUnit[a].Name).substr(0, 15)));
    EXPECT_FALSE(Shown("SHOTS: ")) << "the panel ends after the carrier";
}

TEST_F(UnitPanel, ADestroyedOrHiddenTargetIsDroppedAndEnemiesSeenShown)
{
    ScenarioState.Turn = 2;
    // The first round has a target that is destroyed but visible, the second one that is ready but
    // hidden, so either reason alone must drop it.
    for (int way = 0; way < 2; ++way) {
        // Set in each round, because the draw before has reset it to -1.
        gUnit[own_].Target = enemy_;
        gUnit[enemy_].Status = way == 0 ? StatusDestroyed : StatusReady;
        gLoc[enemy_].Hidden = way == 1 ? 1 : 0;
        unit_screens_test::Log().clear();
        DrawUnitPanel(own_, 0);
        EXPECT_EQ(int{gUnit[own_].Target}, -1) << way;
        EXPECT_TRUE(Shown("ENEMY SEEN: ")) << way;
    }
}

TEST_F(UnitPanel, ThePanelForgetsSightingsOfUnitsNoLongerSeen)
{
    ScenarioState.Turn = 2;
    const std::pair<const char*, int> cases[] = {{"seen", 1}, {"hidden again", 0}, {"destroyed", 0}};
    for (const auto& [name, kept] : cases) {
        SCOPED_TRACE(name);
        gUnit[enemy_].Status = std::string(name) == "destroyed" ? StatusDestroyed : StatusReady;
        gLoc[enemy_].Hidden = std::string(name) == "hidden again" ? 1 : 0;
        // Put back in each round, since a draw may have cleared it. It survives only for an enemy
        // that is both visible and not destroyed.
        gLosList[own_][enemy_] = 1;
        DrawUnitPanel(own_, 0);
        EXPECT_EQ(int{gLosList[own_][enemy_]}, kept);
    }
}

TEST_F(UnitPanel, TheRangeLimitFollowsTheRangeSetting)
{
    ScenarioState.Turn = 2;
    gUnit[own_].OpFireRange = 12;
    gExtraBlock.OpFireFilter[own_].FilterFlag = 0;
    const std::int16_t saved = gSettings.QDXRangeCode;
    // A hex counts as 50 yards or metres, so 12 hexes print as 600 under codes 0 and 1; code 2
    // prints the hexes themselves.
    const std::pair<int, const char*> cases[] = {{0, "RANGE: 600 yards"}, {1, "RANGE: 600 metres"}, {2, "RANGE: 12 hexes"}};
    for (const auto& [code, text] : cases) {
        gSettings.QDXRangeCode = static_cast<std::int16_t>(code);
        unit_screens_test::Log().clear();
        DrawUnitPanel(own_, 0);
        EXPECT_TRUE(Shown(text)) << code;
    }
    // With the filter flag set, the panel prints a note in place of the number. The setting is
    // still code 2 from the last case.
    gExtraBlock.OpFireFilter[own_].FilterFlag = 1;
    unit_screens_test::Log().clear();
    DrawUnitPanel(own_, 0);
    EXPECT_TRUE(Shown("RANGE: - Filtered"));
    gSettings.QDXRangeCode = saved;
}

TEST_F(UnitPanel, TheStatusLineShowsTurnOrLocation)
{
    ScenarioState.Turn = 4;
    ScenarioState.GameLength = 20;
    DrawStatusLine();
    EXPECT_TRUE(Shown(" Turn 4 "));
    EXPECT_TRUE(Shown(" Length 20 "));
    unit_screens_test::Log().clear();
    // The same call now prints the location instead of the turn; only this flag has changed.
    InScenarioEditor = 1;
    DrawStatusLine();
    EXPECT_FALSE(Shown(" Turn "));
    EXPECT_TRUE(Shown("Location: "));
}

TEST_F(UnitPanel, ShortStatusWords)
{
    UnitRecord& u = gUnit[own_];
    // Being carried is tested alone first, then undone, so that the later words can come through.
    u.Carrier = enemy_;
    EXPECT_STREQ(ShortUnitStatusText(own_, 0), "Passenger");
    u.Carrier = -1;
    u.IsVehicle = 1;
    u.Status = StatusPinned;
    EXPECT_STREQ(ShortUnitStatusText(own_, 0), "Buttoned");
    u.Status = StatusReady;
    // Neither speed is left, so the word is "Immobilised" although the status is ready. The call
    // also sets the three moves to 0.
    u.Speed = 0;
    u.SwimSpeed = 0;
    u.MoveCount = 3;
    EXPECT_STREQ(ShortUnitStatusText(own_, 0), "Immobilised");
    EXPECT_EQ(+u.MoveCount, 0);
    u.Speed = 6;
    // A second argument of 1 adds the reinforcement turn in two digits, 7 as "R[07]"; with 0 the
    // same unit is plain "Ready".
    u.ReinforcementTurn = 7;
    EXPECT_STREQ(ShortUnitStatusText(own_, 1), "Ready,R[07]");
    EXPECT_STREQ(ShortUnitStatusText(own_, 0), "Ready");
}

TEST_F(UnitPanel, RankTitlesOutsideTheTablesPrintNothing)
{
    gLeader[5].Nation = 3;
    gLeader[5].Rank = 2;
    EXPECT_STREQ(LeaderRankTitle(5), gRankTitles[3][2]);
    // Rank and nation go out of range one at a time, each with the other valid, so each limit is
    // proved by itself. Leader numbers outside the table also give an empty text, not null.
    gLeader[5].Rank = 11;
    EXPECT_STREQ(LeaderRankTitle(5), "");
    gLeader[5].Rank = 2;
    gLeader[5].Nation = 99;
    EXPECT_STREQ(LeaderRankTitle(5), "");
    EXPECT_STREQ(LeaderRankTitle(-1), "");
    EXPECT_STREQ(LeaderRankTitle(1000), "");
}

} // namespace
