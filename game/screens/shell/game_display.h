// The game's own Display: what the rules show, drawn on the game's screen.
// Start-up installs it once (InstallGameDisplay); so does the headless
// screen of the tests.
#pragma once

#include "game/data/shell/display.h"

class GameDisplay : public Display {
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
    void FillPane(int pane, int colour) override;
    void ClearWholeScreen() override;
    void Present() override;
    void Pump() override;
    int PumpAndTakeKey() override;
    void SetScreenUpdates(bool on) override;
    bool ScreenUpdatesOn() override;
    void PollHover() override;
    void BeginInputWait() override;
    WaitInput PendingInput() override;
    void SwallowKey() override;
    bool RecordingDraws() override;
    void RecordDrawing(bool on) override;

    void FollowHex(int x, int y) override;
    void SetCursorHex(int x, int y) override;
    void ScrollViewToCursor() override;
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
    void AnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound) override;
    void StopAnimations() override;
    void RunAnimations() override;

    bool PlaySound(int n) override;
    bool HasSound(int n) override;
    void PlayExplosionSound() override;
    void PlayMoveSound(int unit) override;

    void ApplyScreenLayout() override;
    void ShowPhaseLayout() override;
    void ShowFlightStart(bool clearPane) override;
    void ShowMission(int x, int y) override;
    void PrepareEngineerBar() override;
    void PrepareTurnScreen() override;
    void ShowMissionBanner(int side, int mission) override;
    void PanelsForTurn() override;
    void PreferencesScreen() override;
    void PlanningScreen() override;
    void KeyMessage(const char* text) override;
    void ShowFileError(const char* text) override;
    void SaveUndoMove(int unit) override;

    int AskLandingCraft(const char* nation) override;
    char AskRiverWidth() override;

    void ClearPanels() override;
    void BattleReport() override;
    void PrepareCoreUpdateScreen() override;
    void UnitImproved(int unit) override;
    void LeaderChange(int leader, int formation, int unit, int mode) override;
    void RedrawCoreUpdateBackground() override;

    void ReplayText(int pane, int x, int y, int colour, const char* text) override;
    void Wait(std::uint32_t ms) override;
};

// Installs the one GameDisplay of the program.
void InstallGameDisplay();
