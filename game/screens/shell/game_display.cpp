/*
 * Turns the display calls of the rules into drawing, sound and input on the game's screen, mostly
 * by narrowing int arguments and forwarding them to a view or screen function. A leading :: picks
 * the free function where a method has the same name; without it the method would call itself.
 * State is shared through globals such as CursorX, CursorY, CurrentPane, TextBackground,
 * CurrentSide and gInputState, so what one call sets affects later ones. Methods that build a full
 * screen apply the layout first, then fill panes, then draw the map and banners over them.
 * InstallGameDisplay must run before the rules can reach this object.
 */
#include "game/screens/shell/game_display.h"

#include <cctype>
#include <cstdint>

#include "platform/message_box.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/combat/impact_sound.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/move_undo.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"

#include "game/view/battle/deployment_map.h"
#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/computer/hex_circle.h"
#include "game/view/map/animation_player.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/marker_pause.h"
#include "game/view/map/minimap.h"
#include "game/view/map/replay_display.h"
#include "game/view/map/shot_animation.h"
#include "game/view/map/tactical_map.h"
#include "game/view/sound/sound_effects.h"
#include "game/view/sound/sound_move.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/mission_banner.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/map_review.h"
#include "game/screens/campaign/campaign_reports.h"
#include "game/screens/flow/battle_report.h"
#include "game/screens/pages/preferences_screen.h"

namespace {

constexpr std::uint8_t kLandingQuestionColour = 12;
// The entry of the glyph colour table that ReplayText replaces with the colour it is given.
constexpr int kReplayInkEntry = 9;

// Text goes through "%s" so that a percent sign in it is printed and not read as a format.
void PrintText(int x, int y, const char* text) { ::PrintAt(S16(x), S16(y), "%s", text); }

// The action picture on a 640-wide screen, else the whole screen cleared.
void ActionIconOrClearedScreen(std::int16_t frame)
{
    if (gScreenLayout.width == kLayoutWidth)
        DrawActionIcon(kPaneWholeScreen, frame, 0);
    else
        FillPaneRecorded(kPaneWholeScreen, 0);
}

// The battle screen as the computer's turn shows it, the map centred on its middle.
void BattleScreenForTurn()
{
    ::ApplyScreenLayout();
    // Clears only the message bar and side panel. Callers centre the map themselves afterwards,
    // once the layout has settled the panes.
    FillPaneRecorded(kPaneMessageBar, 0);
    FillPaneRecorded(kPaneSidePanel, 0);
}

} // namespace

void GameDisplay::ClearMessageBar() { ::ClearMessageBar(); }
void GameDisplay::PrintAt(int x, int y, const char* text) { PrintText(x, y, text); }
void GameDisplay::PrintAtCursor(const char* text) { ::PrintAtCursor("%s", text); }
void GameDisplay::SetInk(int colour) { SetPlainInk(static_cast<std::uint8_t>(colour)); }
void GameDisplay::Refresh() { PumpAndRefresh(); }
void GameDisplay::RefreshPane(int pane) { PumpAndRefreshPane(pane); }

// Leaves the status line as the current pane, so later printing lands there until another call
// changes CurrentPane.
void GameDisplay::FillStatusLine(int colour)
{
    FillPaneRecorded(kPaneStatusLine, static_cast<std::uint8_t>(colour));
    CurrentPane = kPaneStatusLine;
    TextBackground = -1;
}

void GameDisplay::StatusLineText(int x, int y, const char* text)
{
    // Pane and background are set again here, so this works without a FillStatusLine just before
    // it.
    CurrentPane = kPaneStatusLine;
    TextBackground = -1;
    PrintText(x, y, text);
}

void GameDisplay::RestoreStatusLinePane() { ::RestoreStatusLinePane(); }

void GameDisplay::FillMessageBar(int colour)
{
    FillPaneRecorded(kPaneMessageBar, static_cast<std::uint8_t>(colour));
    CurrentPane = kPaneMessageBar;
    // Text takes the bar's own colour as its background, unlike the status line, which uses -1.
    TextBackground = S16(colour);
}

void GameDisplay::SetTextBackground(int colour) { TextBackground = S16(colour); }
void GameDisplay::FillPane(int pane, int colour) { FillPaneRecorded(pane, static_cast<std::uint8_t>(colour)); }
void GameDisplay::ClearWholeScreen() { FillPaneRecorded(kPaneWholeScreen, 0); }
void GameDisplay::Present() { PresentScreen(); }
void GameDisplay::Pump() { GameWindowLayer().Pump(); }

int GameDisplay::PumpAndTakeKey()
{
    // Pumping comes first so that a key waiting in the window's queue reaches lastKey; clearing it
    // afterwards makes each key count once.
    GameWindowLayer().Pump();
    const int key = gInputState.lastKey;
    gInputState.lastKey = 0;
    return key;
}

void GameDisplay::SetScreenUpdates(bool on) { ::ScreenUpdatesOn = on ? 1 : 0; }
void GameDisplay::RecordDrawing(bool on) { SetDrawHooks(on); }

bool GameDisplay::ScreenUpdatesOn() { return ::ScreenUpdatesOn != 0; }
// Polls for the hover effect only; the button id is dropped, so a press seen here starts no
// action.
void GameDisplay::PollHover() { PollButtons(0); }

// Call this once before polling PendingInput, or a key or click from earlier would end the wait at
// once.
void GameDisplay::BeginInputWait()
{
    ResetPointer();
    ClearPendingKeys();  // a wait is for a new key: none typed before it
}

WaitInput GameDisplay::PendingInput()
{
    // Only looks and removes nothing: the same answer comes back until the input is cleared. A key
    // wins when a key and a click are both pending.
    if (gInputState.lastKey != 0) return WaitInput::Key;
    return gInputState.left || gInputState.right ? WaitInput::Click : WaitInput::None;
}

void GameDisplay::SwallowKey() { gInputState.lastKey = 0; }
// A set refresh hook is taken as the sign that drawing is being recorded.
bool GameDisplay::RecordingDraws() { return gRefreshHook != nullptr; }

void GameDisplay::FollowHex(int x, int y)
{
    // The cursor moves first, because the scrolling that follows goes to the cursor's hex.
    CursorX = S16(x);
    CursorY = S16(y);
    ::DrawMinimap(CurrentSide, 1);
    ::ScrollViewToCursor();
}

// Changes the shared cursor position only; nothing is scrolled or drawn until another call does
// it.
void GameDisplay::SetCursorHex(int x, int y)
{
    CursorX = S16(x);
    CursorY = S16(y);
}

void GameDisplay::ScrollViewToCursor() { ::ScrollViewToCursor(); }

// A negative side means the watching side; 0 or above is passed on as given.
void GameDisplay::CentreMapOnHex(int x, int y, int redraw, int side)
{
    ::CentreMapOnHex(x, y, static_cast<std::uint8_t>(redraw), side < 0 ? static_cast<std::int16_t>(ViewingSide) : S16(side));
}

// Uses the side whose phase runs, where CentreView uses the watching side.
void GameDisplay::CentreMapOnCursor() { ::CentreMapOnHex(CursorX, CursorY, 0, CurrentSide); }

void GameDisplay::CentreView(int x, int y)
{
    CursorX = S16(x);
    CursorY = S16(y);
    ::CentreMapOnHex(x, y, 1, ViewingSide);
    ::DrawMinimap(ViewingSide, 1);
}

// The view follows the aircraft for the watching side, not the side whose phase runs.
void GameDisplay::ScrollToHex(int x, int y)
{
    // ScrollViewToHex takes no side argument, so CurrentSide is swapped for the call. It must be
    // put back, or the running phase would go on as the wrong side.
    const std::int16_t saved = CurrentSide;
    CurrentSide = ViewingSide;
    ScrollViewToHex(S16(x), S16(y));
    CurrentSide = saved;
}

void GameDisplay::RedrawMapAt(int column, int row)
{
    ViewState.ViewOriginX = S16(column);
    ViewState.ViewOriginY = S16(row);
    // Clamping has to come between setting the origin and redrawing, or the map would be drawn
    // from an origin off its edge.
    ClampViewOrigin();  // the stream's origin is kept on the map
    RedrawTacticalMap(0, ViewingSide);
}

void GameDisplay::DrawMinimap(int side, bool present) { ::DrawMinimap(S16(side), present ? 1 : 0); }
void GameDisplay::SetMapCursorHidden(bool hidden) { CursorHidden = hidden ? 1 : 0; }
void GameDisplay::ArrowCursor() { SetGameCursor(nullptr, kCursorArrow); }
void GameDisplay::ClearHexShading() { ::ClearHexShading(); }

void GameDisplay::NextZoomLevel()
{
    // Cycles through levels 0 to 5: 4 goes to 5, and 5 goes back to 0. The map is then centred on
    // the cursor again at the new scale.
    SetZoomLevel(static_cast<std::int16_t>(ViewState.ZoomLevel >= 5 ? 0 : ViewState.ZoomLevel + 1));
    ::CentreMapOnHex(CursorX, CursorY, 1, ViewingSide);
}

void GameDisplay::ToggleSmokeLayer() { SmokeDisplay = SmokeDisplay ? 0 : 1; }
void GameDisplay::ToggleVictoryMarkers() { UpdateVictoryHexMarkers(1, true); }

bool GameDisplay::ShowStep(int unit, int x, int y) { return PlaceMarkerAndPause(0, S16(unit), S16(x), S16(y)); }

// A bomb's aim point: the dropping aircraft itself moves one hex ahead, as a
// direct bombing run shows it, and the cursor waits there a moment.
void GameDisplay::PlaceMarker(int x, int y)
{
    // FiringUnit is used only if it is a valid unit index, from 0 to kMaxUnits - 1; anything else
    // becomes -1 and just the cursor is moved.
    const std::int16_t object = FiringUnit >= 0 && FiringUnit < kMaxUnits ? FiringUnit : std::int16_t{-1};
    if (object >= 0) {
        PlaceMarkerAndPause(0, object, S16(x), S16(y));
        return;
    }
    CursorX = S16(x);
    CursorY = S16(y);
}

void GameDisplay::PlaceUnitMarkers() { ::PlaceUnitMarkers(); }
void GameDisplay::SetUnitDisplayIcon(int side, int unit) { ::SetUnitDisplayIcon(S16(side), S16(unit)); }
void GameDisplay::DrawUnitPanel(int unit) { ::DrawUnitPanel(S16(unit), 0); }

void GameDisplay::DrawHexCircle(int x, int y, int radius, int colour)
{
    ::DrawHexCircle(S16(x), S16(y), S16(radius), S16(colour));
}

void GameDisplay::AnimateShot(int fromX, int fromY, int toX, int toY, int flag, int picture, int weapon)
{
    ::AnimateShot(S16(fromX), S16(fromY), S16(toX), S16(toY), static_cast<std::uint8_t>(flag), S16(picture), S16(weapon));
}

void GameDisplay::AnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound)
{
    std::int16_t px = 0, py = 0;
    // The animation works in screen pixels, so the hex is converted with the view as it stands
    // now; scroll before calling this, not after.
    HexCentreToScreen(S16(x), S16(y), px, py);
    ::AnimateImpact(px, py, S16(picture), S16(bursts), S16(spread), withSound ? 1 : 0);
}

void GameDisplay::StopAnimations() { StopAllAnimations(); }

void GameDisplay::RunAnimations()
{
    // The clock is reset first so that time passed since the last run does not count towards this
    // one.
    ResetAnimationClock();
    PlayAnimations();
}

bool GameDisplay::PlaySound(int n) { return PlaySoundEffect(n); }
bool GameDisplay::HasSound(int n) { return HasSoundEffect(n); }
// Queued impacts were drawn silently; the sound of the last one stands for all.
void GameDisplay::PlayExplosionSound() { PlaySoundEffect(ImpactSound > 0 ? ImpactSound : 2); }
void GameDisplay::PlayMoveSound(int unit) { ::PlayMoveSound(unit); }

void GameDisplay::ApplyScreenLayout() { ::ApplyScreenLayout(); }

void GameDisplay::ShowPhaseLayout()
{
    ::ApplyScreenLayout();
    FillPaneRecorded(kPaneWholeScreen, 0);
}

void GameDisplay::ShowFlightStart(bool clearPane)
{
    // A request to clear wins over the picture, which is drawn only when the layout is
    // kLayoutWidth wide.
    if (!clearPane && gScreenLayout.width == kLayoutWidth)
        DrawActionIcon(kPaneWholeScreen, 5, 0);
    else
        FillPaneRecorded(kPaneWholeScreen, 0);
}

void GameDisplay::ShowMission(int x, int y)
{
    // The picture or the clearing covers the whole screen, so it must come before the map and
    // minimap or it would wipe them out.
    ActionIconOrClearedScreen(5);
    ::CentreMapOnHex(x, y, 1, CurrentSide);
    ::DrawMinimap(CurrentSide, 1);
    PumpAndRefreshPane(5);
}

void GameDisplay::PrepareEngineerBar()
{
    // On other widths only the message bar is cleared, so the map stays in view;
    // ActionIconOrClearedScreen would blank everything.
    if (gScreenLayout.width == kLayoutWidth)
        DrawActionIcon(kPaneWholeScreen, 0, 0);
    else
        ::ClearMessageBar();
}

// Blanks all four battle panes and refreshes before centring the map, so the old picture is gone
// while the new one is prepared. The hourglass stays on until another call changes the cursor.
void GameDisplay::PrepareTurnScreen()
{
    SetGameCursor(nullptr, kCursorHourglass);
    BattleScreenForTurn();
    FillPaneRecorded(kPaneStatusLine, 0);
    FillPaneRecorded(kPaneMapView, 0);
    PumpAndRefreshPane(0);
    ::CentreMapOnHex(MapWidth / 2, MapHeight / 2, 0, ViewingSide);
}

void GameDisplay::ShowMissionBanner(int side, int mission) { ::ShowMissionBanner(S16(side), S16(mission)); }

void GameDisplay::PanelsForTurn()
{
    // Old panels and their help go before the battle button sheet is selected, so none of them
    // remains active into the turn.
    ClearActivePanels();
    ClearButtonHelp();
    SelectButtonSheet("batbut.shp");
}

void GameDisplay::PreferencesScreen()
{
    ::PreferencesScreen(0, 0);
    // The preferences page has covered the battle screen, so it is rebuilt in order: layout and
    // panes, map, mission banner, minimap, button sheet and status line. The & 1 keeps the mission
    // index at 0 or 1.
    BattleScreenForTurn();
    ::CentreMapOnHex(MapWidth / 2, MapHeight / 2, 0, ViewingSide);
    ::ShowMissionBanner(ViewingSide, ScenarioState.Mission[ViewingSide & 1]);
    ::DrawMinimap(ViewingSide, 0);
    SelectButtonSheet("batbut.shp");
    ::RestoreStatusLinePane();
}

void GameDisplay::PlanningScreen() { ActionIconOrClearedScreen(0); }

void GameDisplay::ShowFileError(const char* text)
{
    plat::ShowMessageBox("File Error", text, plat::MessageBoxIcon::Error, GameWindowLayer().NativeWindow());
}

void GameDisplay::KeyMessage(const char* text)
{
    ::ClearMessageBar();
    CurrentPane = kPaneMessageBar;
    ::PrintAt(18, 4, "%s", text);
    // The refresh must come before the delay, or the message would not be on screen while the game
    // waits.
    PumpAndRefresh();
    CombatMessageDelay();
}

void GameDisplay::SaveUndoMove(int unit) { ::SaveUndoMove(S16(unit)); }

// The question on the top status line; the answer is the next key or click.
int GameDisplay::AskLandingCraft(const char* nation)
{
    FillPaneRecorded(kPaneStatusLine, kLandingQuestionColour);
    CurrentPane = kPaneStatusLine;
    ::PrintAt(8, 4, "Buy Landing Craft for %s (Y/N)?", nation);
    PresentScreen();
    // Clearing lastKey first means only a key typed after the question counts. If a click ends the
    // wait, the result is 0.
    gInputState.lastKey = 0;
    WaitForKeyOrClick();
    const int key = static_cast<std::int16_t>(gInputState.lastKey);
    gInputState.lastKey = 0;
    return key;
}

// On the whole screen, over a cleared strip, whatever screen is up.
char GameDisplay::AskRiverWidth()
{
    // Names the whole screen as the pane, so the question does not depend on which panes the
    // current screen uses.
    CurrentPane = kPaneWholeScreen;
    ClearPaneRect(kPaneWholeScreen, 8, 64, 340, 80);
    SetPlainInk(15);
    ::PrintAt(10, 66, " How wide should the river be? (0-9 (x2)) ");
    PumpAndRefresh();
    WaitForKeyOrClick();
    // The answer is a character, not a number, and is not checked to be a digit; '4' is returned
    // as '4'. The mask keeps tolower's argument in range.
    const char key = static_cast<char>(std::tolower(gInputState.lastKey & 0xFF));
    gInputState.lastKey = 0;
    return key;
}

void GameDisplay::ClearPanels() { ClearActivePanels(); }
void GameDisplay::BattleReport() { BattleReportScreen(); }
void GameDisplay::PrepareCoreUpdateScreen() { ::PrepareCoreUpdateScreen(); }
void GameDisplay::UnitImproved(int unit) { UnitImprovementReport(S16(unit)); }

void GameDisplay::LeaderChange(int leader, int formation, int unit, int mode)
{
    ShowLeaderChange(S16(leader), S16(formation), S16(unit), S16(mode));
}

void GameDisplay::RedrawCoreUpdateBackground() { ::RedrawCoreUpdateBackground(); }

void GameDisplay::ReplayText(int pane, int x, int y, int colour, const char* text)
{
    // The ink is changed in a local table, so this text gets its colour without altering the ink
    // set for other printing.
    plat::GlyphColourTable table = PlainTextColours();
    table[kReplayInkEntry] = static_cast<std::uint8_t>(colour);
    DrawString(pane, S16(x), S16(y), table, text);
}

void GameDisplay::Wait(std::uint32_t ms) { WaitMs(ms); }

void InstallGameDisplay()
{
    // The static object lives until the program ends, so the installed pointer stays valid, and a
    // repeated call installs the same object again.
    static GameDisplay display;
    InstallDisplay(&display);
}
