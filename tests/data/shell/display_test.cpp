// The one display seam: a default-constructed Display is the headless screen
// (every call does nothing, every question answers as for a player who cannot
// be asked), and installing a display hands back the one it replaces.
#include <gtest/gtest.h>

#include "tests/common/combat_fixture.h"
#include "game/data/shell/display.h"
#include "game/data/map/mapobjects.h"
#include "game/rules/combat/air_display.h"
#include "game/rules/combat/artillery_display.h"
#include "game/rules/computer/deployment_display.h"
#include "game/rules/units/end_turn_display.h"
#include "game/rules/units/rule_display.h"
#include "tests/common/recording_display.h"

namespace {

// Every member once, through the front ends where the rules use them.
void CallEveryMember(Display& d)
{
    d.ClearMessageBar();
    d.PrintAt(1, 2, "text");
    d.PrintAtCursor("text");
    d.SetInk(14);
    d.Refresh();
    d.RefreshPane(3);
    d.FillStatusLine(12);
    d.StatusLineText(1, 2, "text");
    d.RestoreStatusLinePane();
    d.FillMessageBar(3);
    d.SetTextBackground(-1);
    d.FillPane(3, 0);
    d.ClearWholeScreen();
    d.Present();
    d.Pump();
    d.SetScreenUpdates(false);
    // Switched on and straight off again, so both values are passed and the switch ends in the off
    // state.
    d.RecordDrawing(true);
    d.RecordDrawing(false);
    d.FollowHex(1, 2);
    d.SetCursorHex(1, 2);
    d.ScrollViewToCursor();
    d.CentreMapOnHex(1, 2, 1, -1);
    d.CentreMapOnCursor();
    d.CentreView(1, 2);
    d.ScrollToHex(1, 2);
    d.RedrawMapAt(1, 2);
    d.DrawMinimap(0, true);
    d.SetMapCursorHidden(true);
    d.ArrowCursor();
    d.ClearHexShading();
    d.MinimapDirty();
    d.NextZoomLevel();
    d.ToggleSmokeLayer();
    d.ToggleVictoryMarkers();
    d.PlaceMarker(1, 2);
    d.PlaceUnitMarkers();
    d.SetUnitDisplayIcon(0, 0);
    d.DrawUnitPanel(0);
    d.DrawHexCircle(1, 2, 3, 4);
    d.AnimateShot(1, 2, 3, 4, 1, 1500, 7);
    d.AnimateImpact(1, 2, 3, 4, 5, true);
    d.StopAnimations();
    d.RunAnimations();
    d.PlayExplosionSound();
    d.PlayMoveSound(0);
    d.ApplyScreenLayout();
    d.ShowPhaseLayout();
    d.ShowFlightStart(false);
    d.ShowMission(1, 2);
    d.PrepareEngineerBar();
    d.PrepareTurnScreen();
    d.ShowMissionBanner(0, 1);
    d.PanelsForTurn();
    d.PreferencesScreen();
    d.PlanningScreen();
    d.KeyMessage("text");
    d.SaveUndoMove(0);
    d.ClearPanels();
    d.BattleReport();
    d.PrepareCoreUpdateScreen();
    d.UnitImproved(0);
    d.LeaderChange(1, 2, 3, 2);
    d.RedrawCoreUpdateBackground();
    d.ReplayText(3, 1, 2, 14, "text");
    d.Wait(100);
}

// The inherited display_ is a recorder that is already installed when a test begins. Its lines
// show which calls reached it, so an empty list proves that a call went elsewhere.
class DisplayTest : public CombatTest {};

TEST_F(DisplayTest, ADefaultDisplayDoesNothingAndAnswersForAPlayerWhoCannotBeAsked)
{
    // This display is called directly and never installed; the fixture's recorder stays the
    // current one and would show any call passed on to it.
    Display d;
    CallEveryMember(d);
    EXPECT_TRUE(display_.lines.empty()) << "the default display draws on no other";
    EXPECT_FALSE(d.PlaySound(25));
    EXPECT_FALSE(d.HasSound(25));
    // False tells the caller that no step was shown. The next test shows what the rules then do:
    // they move the map object themselves.
    EXPECT_FALSE(d.ShowStep(0, 6, 10));
    EXPECT_EQ(d.PumpAndTakeKey(), 0);
    // The two questions differ: the landing craft gets a yes, while the river width gets no letter
    // at all.
    EXPECT_EQ(d.AskLandingCraft("U.S.M.C."), 'y');
    EXPECT_EQ(d.AskRiverWidth(), '\0');
}

// With nothing installed the rules run headless: a step moves the map object
// plainly, the landing-craft question answers yes, sounds play nothing.
TEST_F(DisplayTest, WithTheDefaultDisplayTheRulesRunHeadless)
{
    RecordingDisplay* const recorder = &display_;
    EXPECT_EQ(&CurrentDisplay(), recorder);
    // Null stands for the default display. The call returns the recorder it replaces, which has to
    // be put back before the test ends because the fixture still counts on it.
    EXPECT_EQ(InstallDisplay(nullptr), recorder);
    PlaceUnit(0, 5, 10, 0);
    // The unit stands in column 5, so finding 6 afterwards proves that the rule made the move with
    // no display to do it.
    RuleShowStep(0, 6, 10);
    // The unary plus turns the field into a plain int, so the check compares a value and does not
    // bind a reference to the record's field.
    EXPECT_EQ(+gLoc[0].X, 6);
    EXPECT_EQ(AskLandingCraft("U.S.M.C."), 'y');
    // From here on, one call or more goes through the front end of each rule group, so that none
    // of them needs an installed display.
    EXPECT_FALSE(CombatPlaySound(25));
    CombatPrintAt(18, 4, "%s firing", "Tank");
    RulePrepareEngineerBar();
    ArtilleryRunAnimations();
    AirShowFlightStart(false);
    EndTurnSaveUndoMove(0);
    EXPECT_EQ(InstallDisplay(recorder), nullptr) << "the default display is handed back as none";
    EXPECT_TRUE(display_.lines.empty()) << "nothing reached the recorder while it was out";
}

// Recorders nest: each records over the one beneath and puts it back.
TEST_F(DisplayTest, RecordersNestAndPutTheDisplayBeneathBack)
{
    {
        // Constructing a recorder installs it over the display it is given, and its destructor
        // puts that one back. The nested blocks therefore fix the order: inner goes first, then
        // outer.
        RecordingDisplay outer(CurrentDisplay());
        {
            RecordingDisplay inner(CurrentDisplay());
            // With a single key queued, the first request is answered by inner and goes no
            // further. The second finds the queue empty and passes down through outer to display_,
            // which answers 0.
            inner.keys = {'z'};
            CombatPrintAt(1, 2, "%d", 3);
            EXPECT_EQ(CurrentDisplay().PumpAndTakeKey(), 'z');
            EXPECT_EQ(CurrentDisplay().PumpAndTakeKey(), 0) << "then the display beneath answers";
            // Inner notes both key requests, but the displays beneath note only the one passed on
            // to them. The print reaches all three.
            EXPECT_EQ(inner.lines, (std::vector<std::string>{"print 1 2 3", "take-key", "take-key"}));
        }
        EXPECT_EQ(&CurrentDisplay(), &outer);
        EXPECT_EQ(outer.lines, (std::vector<std::string>{"print 1 2 3", "take-key"}));
    }
    EXPECT_EQ(&CurrentDisplay(), &display_);
    EXPECT_EQ(display_.lines, (std::vector<std::string>{"print 1 2 3", "take-key"}));
}

} // namespace
