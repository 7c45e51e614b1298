// The display roles: a default-constructed role is the headless screen (every
// call does nothing, every question answers as for a player who cannot be
// asked), installing roles hands back the ones they replace, and start-up
// names a role left out.
#include <gtest/gtest.h>

#include "game/data/display/display_roles.h"
#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/phase_screens.h"
#include "game/data/display/sounds.h"

#include "tests/common/combat_fixture.h"
#include "tests/common/recording_display.h"

namespace {

// One headless default of each role.
struct DefaultRoles {
    // Held by value, so the base classes themselves are used and no derived class can answer for
    // them.
    MapEffects map;
    Messages messages;
    PhaseScreens phases;
    Sounds sounds;
    Frames frames;
};

// Every member once, on the role it belongs to.
void CallEveryMember(DefaultRoles& r)
{
    // The arguments are arbitrary: a default role must accept them without units, a map or a
    // window behind it. A new member of a role belongs in this list too, or nothing here calls it.
    r.messages.ClearMessageBar();
    r.messages.PrintAt(1, 2, "text");
    r.messages.PrintAtCursor("text");
    r.messages.SetInk(14);
    r.messages.Refresh();
    r.messages.RefreshPane(3);
    r.messages.FillStatusLine(12);
    r.messages.StatusLineText(1, 2, "text");
    r.messages.RestoreStatusLinePane();
    r.messages.FillMessageBar(3);
    r.messages.SetTextBackground(-1);
    r.phases.FillPane(3, 0);
    r.phases.ClearWholeScreen();
    r.frames.Present();
    r.frames.Pump();
    r.frames.SetScreenUpdates(false);
    // Switched on and off again as a pair, so recording is not left open.
    r.messages.RecordDrawing(true);
    r.messages.RecordDrawing(false);
    r.map.FollowHex(1, 2);
    r.map.SetCursorHex(1, 2);
    r.map.ScrollViewToCursor();
    r.map.CentreMapOnHex(1, 2, 1, -1);
    r.map.CentreMapOnCursor();
    r.map.CentreView(1, 2);
    r.map.ScrollToHex(1, 2);
    r.map.RedrawMapAt(1, 2);
    r.map.DrawMinimap(0, true);
    r.map.SetMapCursorHidden(true);
    r.map.ArrowCursor();
    r.map.ClearHexShading();
    r.map.MinimapDirty();
    r.map.NextZoomLevel();
    r.map.ToggleSmokeLayer();
    r.map.ToggleVictoryMarkers();
    r.map.PlaceMarker(1, 2);
    r.map.PlaceUnitMarkers();
    r.map.SetUnitDisplayIcon(0, 0);
    r.map.DrawUnitPanel(0);
    r.map.DrawHexCircle(1, 2, 3, 4);
    r.map.AnimateShot(1, 2, 3, 4, 1, 1500, 7);
    r.map.AnimateImpact(1, 2, 3, 4, 5, true);
    r.map.StopAnimations();
    r.map.RunAnimations();
    r.sounds.PlayExplosionSound();
    r.sounds.PlayMoveSound(0);
    r.phases.ApplyScreenLayout();
    r.phases.ShowPhaseLayout();
    r.phases.ShowFlightStart(false);
    r.phases.ShowMission(1, 2);
    r.phases.PrepareEngineerBar();
    r.phases.PrepareTurnScreen();
    r.phases.ShowMissionBanner(0, 1);
    r.phases.PanelsForTurn();
    r.phases.PreferencesScreen();
    r.phases.PlanningScreen();
    r.messages.KeyMessage("text");
    r.phases.ClearPanels();
    r.phases.BattleReport();
    r.phases.PrepareCoreUpdateScreen();
    r.phases.UnitImproved(0);
    r.phases.LeaderChange(1, 2, 3, 2);
    r.phases.RedrawCoreUpdateBackground();
    r.messages.ReplayText(3, 1, 2, 14, "text");
    r.frames.Wait(100);
    r.frames.WatcherKeys();
    r.phases.BattleSummary(0);
}

// The battle fixture supplies display_, a recorder that is installed while the test runs, so a
// stray call to the installed roles would show up in its lines.
class DisplayTest : public CombatTest {};

TEST_F(DisplayTest, ADefaultDisplayDoesNothingAndAnswersForAPlayerWhoCannotBeAsked)
{
    DefaultRoles d;
    CallEveryMember(d);
    // The recorder is still installed here, so empty lines prove that the default roles do not
    // pass calls on to it.
    EXPECT_TRUE(display_.lines.empty()) << "the default roles draw on no other";
    EXPECT_FALSE(d.sounds.PlaySound(25));
    EXPECT_FALSE(d.sounds.HasSound(25));
    EXPECT_FALSE(d.map.ShowStep(0, 6, 10));
    EXPECT_EQ(d.messages.AskLandingCraft("U.S.M.C."), 'y');
    // A zero character means that no width was chosen, unlike the landing-craft question, which
    // has a real default answer.
    EXPECT_EQ(d.messages.AskRiverWidth(), '\0');
    EXPECT_EQ(d.messages.AskSpecialBattle(2), 1) << "the special battle is taken";
    // Still true after SetScreenUpdates(false) above: the default role keeps no state.
    EXPECT_TRUE(d.frames.ScreenUpdatesOn());
}

// With nothing installed the rules run headless: no step is shown (the rules
// place the map object plainly), the landing-craft question answers yes,
// sounds play nothing.
TEST_F(DisplayTest, WithTheDefaultDisplayTheRulesRunHeadless)
{
    // One recorder object plays each role. Its role bases have addresses of their own, so the
    // casts below pick the base that an installed pointer should equal.
    RecordingDisplay* const recorder = &display_;
    EXPECT_EQ(&CurrentMessages(), static_cast<Messages*>(recorder));
    // Empty roles are null pointers, and the Current functions then fall back on the headless
    // defaults. The replaced set must be kept, since it is the only way back to the recorder.
    const DisplayRoles previous = InstallDisplayRoles({});
    EXPECT_EQ(previous.map, static_cast<MapEffects*>(recorder));
    EXPECT_EQ(previous.frames, static_cast<Frames*>(recorder));
    EXPECT_FALSE(CurrentMapEffects().ShowStep(0, 6, 10)) << "no step shown: the rules place the object plainly";
    EXPECT_EQ(CurrentMessages().AskLandingCraft("U.S.M.C."), 'y');
    EXPECT_FALSE(CurrentSounds().PlaySound(25));
    // Print takes a format and arguments, so this also runs the formatting with no screen beneath.
    CurrentMessages().Print(18, 4, "%s firing", "Tank");
    CurrentPhaseScreens().PrepareEngineerBar();
    CurrentMapEffects().RunAnimations();
    CurrentPhaseScreens().ShowFlightStart(false);
    CurrentFrames().WatcherKeys();
    // The recorder goes back before the last checks. The checks in between do not stop the test on
    // failure, so this line is reached and the fixture gets its display back.
    const DisplayRoles headless = InstallDisplayRoles(previous);
    // Null, not a pointer to a default object, so the returned set can be installed again with the
    // same meaning.
    EXPECT_EQ(headless.messages, nullptr) << "the default roles are handed back as none";
    EXPECT_EQ(headless.sounds, nullptr);
    EXPECT_TRUE(display_.lines.empty()) << "nothing reached the recorder while it was out";
}

// Recorders nest: each records over the one beneath and puts it back.
TEST_F(DisplayTest, RecordersNestAndPutTheDisplayBeneathBack)
{
    {
        // A recorder takes the roles installed at that moment as the ones beneath it and installs
        // itself over them. Recorders must therefore be destroyed in reverse order, which the
        // nested scopes ensure.
        RecordingDisplay outer(InstalledDisplayRoles());
        {
            RecordingDisplay inner(InstalledDisplayRoles());
            // A set answer is given by this recorder itself and the question goes no deeper; an
            // empty one passes it down.
            inner.landingCraftAnswer = 'n';
            CurrentMessages().Print(1, 2, "%d", 3);
            EXPECT_EQ(CurrentMessages().AskLandingCraft("Japan"), 'n');
            inner.landingCraftAnswer.reset();
            EXPECT_EQ(CurrentMessages().AskLandingCraft("Japan"), 'y') << "then the roles beneath answer";
            // The inner recorder notes both questions, whether it answered them or passed them on.
            EXPECT_EQ(inner.lines,
                      (std::vector<std::string>{"print 1 2 3", "landing-craft Japan", "landing-craft Japan"}));
        }
        // The inner recorder has gone out of scope, and its end must have put exactly this one
        // back.
        EXPECT_EQ(&CurrentMessages(), static_cast<Messages*>(&outer));
        // Only one question arrives here, because the inner recorder answered the first. The
        // printed line passes through in any case.
        EXPECT_EQ(outer.lines, (std::vector<std::string>{"print 1 2 3", "landing-craft Japan"}));
    }
    EXPECT_EQ(&CurrentMessages(), static_cast<Messages*>(&display_));
    // The passed-on question went all the way down to the fixture's recorder, so calls cross more
    // than one level.
    EXPECT_EQ(display_.lines, (std::vector<std::string>{"print 1 2 3", "landing-craft Japan"}));
}

// Start-up refuses to run with a role left out, and names it.
TEST_F(DisplayTest, AMissingRoleIsNamed)
{
    DefaultRoles d;
    // Filled by position: map, messages, phases, sounds, frames. The rows below follow the same
    // order.
    const DisplayRoles all{&d.map, &d.messages, &d.phases, &d.sounds, &d.frames};
    // An empty text means that nothing is missing.
    EXPECT_EQ(MissingDisplayRole(all), "");
    // Each of the first five rows leaves out one role. The last leaves out all of them and expects
    // the first name in the order, so one role is reported at a time.
    const struct {
        DisplayRoles roles;
        const char* missing;
    } cases[] = {
        {{nullptr, &d.messages, &d.phases, &d.sounds, &d.frames}, "map effects"},
        {{&d.map, nullptr, &d.phases, &d.sounds, &d.frames}, "messages"},
        {{&d.map, &d.messages, nullptr, &d.sounds, &d.frames}, "phase screens"},
        {{&d.map, &d.messages, &d.phases, nullptr, &d.frames}, "sounds"},
        {{&d.map, &d.messages, &d.phases, &d.sounds, nullptr}, "frames"},
        {{}, "map effects"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissingDisplayRole(c.roles), c.missing);
}

} // namespace
