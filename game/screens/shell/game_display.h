// The game's own display roles: what the rules show, drawn on the game's
// screen. Start-up installs them once (InstallGameDisplay); so does the
// headless screen of the tests.
#pragma once

#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/phase_screens.h"
#include "game/data/display/sounds.h"

// The map role: cursor, view, unit markers and shot animation. Cursor and view position persist
// between calls, so SetCursorHex can prepare a later ScrollViewToCursor or CentreMapOnCursor.
class GameMapEffects : public MapEffects {
public:
    void FollowHex(int x, int y) override;
    void SetCursorHex(int x, int y) override;
    void ScrollViewToCursor() override;
    // A negative side stands for the watching side.
    void CentreMapOnHex(int x, int y, int redraw, int side) override;
    void CentreMapOnCursor() override;
    void CentreView(int x, int y) override;
    void ScrollToHex(int x, int y) override;
    void RedrawMapAt(int column, int row) override;
    void DrawMinimap(int side, bool present) override;
    void SetMapCursorHidden(bool hidden) override;
    void ArrowCursor() override;
    void ClearHexShading() override;
    void NextZoomLevel() override;
    void ToggleSmokeLayer() override;
    void ToggleVictoryMarkers() override;

    bool ShowStep(int unit, int x, int y) override;
    void PlaceMarker(int x, int y) override;
    void PlaceUnitMarkers() override;
    void SetUnitDisplayIcon(int side, int unit) override;
    void DrawUnitPanel(int unit) override;
    void DrawHexCircle(int x, int y, int radius, int colour) override;
    void AnimateShot(int fromX, int fromY, int toX, int toY, int flag, int picture, int weapon) override;
    // Takes a map hex, not pixels; the view should already show that hex, since its screen
    // position is worked out at the call.
    void AnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound) override;
    void StopAnimations() override;
    void RunAnimations() override;
};

// The text role: messages, the status line and questions to the player. Filling a bar also makes
// it the current pane, so fill first and print afterwards.
class GameMessages : public Messages {
public:
    void ClearMessageBar() override;
    void PrintAt(int x, int y, const char* text) override;
    void PrintAtCursor(const char* text) override;
    void SetInk(int colour) override;
    void Refresh() override;
    void RefreshPane(int pane) override;
    void FillStatusLine(int colour) override;
    void StatusLineText(int x, int y, const char* text) override;
    void RestoreStatusLinePane() override;
    void FillMessageBar(int colour) override;
    void SetTextBackground(int colour) override;
    void RecordDrawing(bool on) override;
    void KeyMessage(const char* text) override;
    void ShowFileError(const char* text) override;
    // Takes pane and colour as arguments, so it relies on neither the current pane nor SetInk.
    void ReplayText(int pane, int x, int y, int colour, const char* text) override;

    // Gives back the key as typed, in either case, or 0 after a click; the caller decides what
    // counts as yes.
    int AskLandingCraft(const char* nation) override;
    // Gives back a lower-case character, so the caller must check for a digit and convert it.
    char AskRiverWidth() override;
    std::int16_t AskSpecialBattle(std::int16_t kind) override;
};

// The role for whole screens and phase changes. Many of these calls repaint large areas, so draw
// text and panels after them, not before.
class GamePhaseScreens : public PhaseScreens {
public:
    void ApplyScreenLayout() override;
    void FillPane(int pane, int colour) override;
    void ClearWholeScreen() override;
    void ShowPhaseLayout() override;
    // With clearPane true the screen is always blanked; otherwise the layout width decides between
    // picture and blank.
    void ShowFlightStart(bool clearPane) override;
    void ShowMission(int x, int y) override;
    void PrepareEngineerBar() override;
    void PrepareTurnScreen() override;
    void ShowMissionBanner(int side, int mission) override;
    void PanelsForTurn() override;
    void PreferencesScreen() override;
    void PlanningScreen() override;

    void ClearPanels() override;
    void BattleReport() override;
    void BattleSummary(std::int16_t side) override;
    void PrepareCoreUpdateScreen() override;
    void UnitImproved(int unit) override;
    void LeaderChange(int leader, int formation, int unit, int mode) override;
    void RedrawCoreUpdateBackground() override;
};

// The sound role; the rules name effects by number and units by index.
class GameSounds : public Sounds {
public:
    bool PlaySound(int n) override;
    bool HasSound(int n) override;
    // Plays the last impact's sound, or effect 2 if none above 0 is recorded, so a batch of silent
    // impacts is heard once.
    void PlayExplosionSound() override;
    void PlayMoveSound(int unit) override;
};

// The role for frames and input waits. A wait starts with BeginInputWait, then alternates Pump and
// PendingInput until something arrives.
class GameFrames : public Frames {
public:
    void Present() override;
    void Pump() override;
    void SetScreenUpdates(bool on) override;
    bool ScreenUpdatesOn() override;
    void PollHover() override;
    void BeginInputWait() override;
    WaitInput PendingInput() override;
    // Needed because PendingInput leaves the key in place; without this the next check would see
    // it again.
    void SwallowKey() override;
    bool RecordingDraws() override;
    void Wait(std::uint32_t ms) override;
    void WatcherKeys() override;
};

// Installs the one set of the game's roles of the program.
void InstallGameDisplay();
