// The one way the rules reach the screen: every message, cursor move, map
// centring, animation, sound, question and report a rule shows goes through
// the installed Display. Each member's default does nothing (a question
// answers as a player who cannot be asked would), so a default-constructed
// Display is the headless screen. The screens level installs the game's
// drawing at start-up (InstallGameDisplay); tests install a recorder.
#pragma once

#include <cstdint>

// What a timed wait saw arrive: a key, or a left or right press.
enum class WaitInput { None, Key, Click };

class Display {
public:
    virtual ~Display() = default;

    // The message bar (pane 3), the status line (pane 4) and plain text.
    virtual void ClearMessageBar() {}                         // pane 3 to colour 0, made current, no text background
    virtual void PrintAt(int /*x*/, int /*y*/, const char* /*text*/) {}  // in the current pane
    virtual void PrintAtCursor(const char* /*text*/) {}
    virtual void SetInk(int /*colour*/) {}                    // the plain-text ink
    virtual void Refresh() {}                                 // PumpAndRefresh
    virtual void RefreshPane(int /*pane*/) {}
    virtual void FillStatusLine(int /*colour*/) {}            // pane 4 filled, made current, no text background
    virtual void StatusLineText(int /*x*/, int /*y*/, const char* /*text*/) {}  // in pane 4
    virtual void RestoreStatusLinePane() {}                   // pane 4 back to its layout rectangle
    virtual void FillMessageBar(int /*colour*/) {}            // pane 3 filled (recorded), text on that colour
    virtual void SetTextBackground(int /*colour*/) {}         // -1 none
    virtual void FillPane(int /*pane*/, int /*colour*/) {}    // recorded for the replay
    virtual void ClearWholeScreen() {}
    virtual void Present() {}                                 // the frame only, no pump
    virtual void Pump() {}                                    // one window-message pump
    virtual int PumpAndTakeKey() { return 0; }                // one pump; the last key (cleared), 0 for none
    virtual void SetScreenUpdates(bool /*on*/) {}

    // The timed waits' window and input (waits.h).
    virtual bool ScreenUpdatesOn() { return true; }
    virtual void PollHover() {}                               // button highlighting only
    virtual void BeginInputWait() {}                          // pointer reset, last key and button bytes cleared
    virtual WaitInput PendingInput() { return WaitInput::None; }  // a key or a press since then
    virtual void SwallowKey() {}                              // last key back to 0
    virtual bool RecordingDraws() { return false; }           // the battle recorder records draws
    // Records the messages printed from here on for the replay (the outermost call of a nest).
    virtual void RecordDrawing(bool /*on*/) {}

    // The map view and its cursor.
    virtual void FollowHex(int /*x*/, int /*y*/) {}           // map cursor to the hex; minimap and view follow
    virtual void SetCursorHex(int /*x*/, int /*y*/) {}        // the map cursor only; the view stays
    virtual void ScrollViewToCursor() {}
    // Side -1: the viewing side.
    virtual void CentreMapOnHex(int /*x*/, int /*y*/, int /*redraw*/, int /*side*/) {}
    virtual void CentreMapOnCursor() {}                        // for the side whose turn it is, no redraw
    virtual void CentreView(int /*x*/, int /*y*/) {}          // centred for ViewingSide, cursor there, minimap
    virtual void ScrollToHex(int /*x*/, int /*y*/) {}         // the view keeps the hex in sight for ViewingSide
    virtual void RedrawMapAt(int /*column*/, int /*row*/) {}  // the view origin moved there, the map repainted
    virtual void DrawMinimap(int /*side*/, bool /*present*/) {}
    virtual void SetMapCursorHidden(bool /*hidden*/) {}
    virtual void ArrowCursor() {}
    virtual void ClearHexShading() {}
    virtual void MinimapDirty() {}                            // the map changed as a whole
    virtual void NextZoomLevel() {}
    virtual void ToggleSmokeLayer() {}
    virtual void ToggleVictoryMarkers() {}

    // Units, markers and animations on the map.
    // Moves the unit's object onto the hex, showing the step; true when shown.
    virtual bool ShowStep(int /*unit*/, int /*x*/, int /*y*/) { return false; }
    virtual void PlaceMarker(int /*x*/, int /*y*/) {}         // the aim marker, with its pause
    virtual void PlaceUnitMarkers() {}
    virtual void SetUnitDisplayIcon(int /*side*/, int /*unit*/) {}
    virtual void DrawUnitPanel(int /*unit*/) {}
    virtual void DrawHexCircle(int /*x*/, int /*y*/, int /*radius*/, int /*colour*/) {}
    virtual void AnimateShot(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/, int /*flag*/, int /*picture*/,
                             int /*weapon*/) {}
    virtual void AnimateImpact(int /*x*/, int /*y*/, int /*picture*/, int /*bursts*/, int /*spread*/, bool /*withSound*/) {}
    virtual void StopAnimations() {}
    virtual void RunAnimations() {}                           // plays until none is active

    // Sounds; a display without sounds plays none.
    virtual bool PlaySound(int /*n*/) { return false; }
    virtual bool HasSound(int /*n*/) { return false; }
    virtual void PlayExplosionSound() {}                      // the sound of the last explosion shown
    virtual void PlayMoveSound(int /*unit*/) {}

    // Whole screens and layouts of the phases.
    virtual void ApplyScreenLayout() {}
    virtual void ShowPhaseLayout() {}                         // the phase's screen layout, the whole screen cleared
    virtual void ShowFlightStart(bool /*clearPane*/) {}       // action icon at 640 wide (or always the cleared pane)
    virtual void ShowMission(int /*x*/, int /*y*/) {}         // action icon or cleared pane, map centred, minimap, pane 5
    // The message bar made ready for an engineer's report; by default the bar is cleared.
    virtual void PrepareEngineerBar() { ClearMessageBar(); }
    // The hourglass, the battle layout, the bars and map cleared, the map centred on its middle.
    virtual void PrepareTurnScreen() {}
    virtual void ShowMissionBanner(int /*side*/, int /*mission*/) {}
    virtual void PanelsForTurn() {}                           // panels and help cleared, the battle buttons
    virtual void PreferencesScreen() {}                       // then the battle screen rebuilt
    // The action picture on a 640-wide screen, else the whole screen cleared.
    virtual void PlanningScreen() {}
    virtual void KeyMessage(const char* /*text*/) {}          // in the message bar at (18, 4)
    virtual void ShowFileError(const char* /*text*/) {}       // a game file could not be read: an error box
    virtual void SaveUndoMove(int /*unit*/) {}                // the orders screen's one-move undo copy

    // Questions; a display that cannot ask answers for the player.
    // "Buy Landing Craft for <nation> (Y/N)?": the key pressed; 'y' when none can be asked.
    virtual int AskLandingCraft(const char* /*nation*/) { return 'y'; }
    // " How wide should the river be? (0-9 (x2)) ": the last key in lower case, 0 for a click or none.
    virtual char AskRiverWidth() { return '\0'; }

    // The battle's score and the campaign's between-battle reports.
    virtual void ClearPanels() {}
    virtual void BattleReport() {}
    virtual void PrepareCoreUpdateScreen() {}
    virtual void UnitImproved(int /*unit*/) {}
    virtual void LeaderChange(int /*leader*/, int /*formation*/, int /*unit*/, int /*mode*/) {}
    virtual void RedrawCoreUpdateBackground() {}

    // The replay's own drawing: a recorded text in its colour, a recorded wait.
    virtual void ReplayText(int /*pane*/, int /*x*/, int /*y*/, int /*colour*/, const char* /*text*/) {}
    virtual void Wait(std::uint32_t /*ms*/) {}
};

// The installed display; a default Display until one is installed.
Display& CurrentDisplay();
// Installs the display (nullptr: the default one again) and returns the one it replaces.
Display* InstallDisplay(Display* display);
