// The one recording display of the tests: it keeps every call the rules make
// of the Display as a line ("print 8 4 Hit!", "sound 25", "centre 3 4 1 0")
// and every text shown, and hands each call on to the display beneath it (the
// headless default, or the game's display a headless screen installed). It
// installs itself for its lifetime and puts the previous display back after.
// Answers come from the display beneath unless a test scripts them here.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/data/shell/display.h"

class RecordingDisplay : public Display {
public:
    // Records over the headless default display; with no screen to update,
    // the timed waits return at once.
    RecordingDisplay() : RecordingDisplay(Headless()) { screenUpdates = false; }
    // Records over `inner`, e.g. CurrentDisplay() of a headless screen.
    explicit RecordingDisplay(Display& inner) : inner_(&inner), previous_(InstallDisplay(this)) {}
    ~RecordingDisplay() override { InstallDisplay(previous_); }
    RecordingDisplay(const RecordingDisplay&) = delete;
    RecordingDisplay& operator=(const RecordingDisplay&) = delete;

    std::vector<std::string> lines;  // one a call, in order
    std::vector<std::string> texts;  // what was printed, in order

    // Scripted answers.
    std::deque<int> keys;                      // PumpAndTakeKey, then the display beneath
    std::optional<int> landingCraftAnswer;
    std::optional<char> riverWidthAnswer;
    bool soundsPlay = false;                   // PlaySound answers true
    std::vector<int> soundsPresent;            // HasSound answers true for these
    bool stepsShown = false;                   // ShowStep answers true
    std::optional<bool> screenUpdates;         // ScreenUpdatesOn, else the display beneath

    bool Shows(const std::string& line) const
    {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    bool Printed(const std::string& text) const
    {
        for (const std::string& t : texts)
            if (t == text) return true;
        return false;
    }
    // How many lines begin with the word (the whole first word).
    int Count(const std::string& word) const
    {
        int n = 0;
        for (const std::string& l : lines)
            if (l == word || l.rfind(word + " ", 0) == 0) ++n;
        return n;
    }
    void Clear()
    {
        lines.clear();
        texts.clear();
    }

    void ClearMessageBar() override
    {
        Record({"clear"});
        inner_->ClearMessageBar();
    }
    void PrintAt(int x, int y, const char* text) override
    {
        Record({"print", Text(x), Text(y), Text(text)});
        texts.emplace_back(text);
        inner_->PrintAt(x, y, text);
    }
    void PrintAtCursor(const char* text) override
    {
        Record({"cursor", Text(text)});
        texts.emplace_back(text);
        inner_->PrintAtCursor(text);
    }
    void SetInk(int colour) override
    {
        Record({"ink", Text(colour)});
        inner_->SetInk(colour);
    }
    void Refresh() override
    {
        Record({"refresh"});
        inner_->Refresh();
    }
    void RefreshPane(int pane) override
    {
        Record({"refresh-pane", Text(pane)});
        inner_->RefreshPane(pane);
    }
    void FillStatusLine(int colour) override
    {
        Record({"status-line", Text(colour)});
        inner_->FillStatusLine(colour);
    }
    void StatusLineText(int x, int y, const char* text) override
    {
        Record({"status", Text(x), Text(y), Text(text)});
        texts.emplace_back(text);
        inner_->StatusLineText(x, y, text);
    }
    void RestoreStatusLinePane() override
    {
        Record({"restore-status"});
        inner_->RestoreStatusLinePane();
    }
    void FillMessageBar(int colour) override
    {
        Record({"message-bar", Text(colour)});
        inner_->FillMessageBar(colour);
    }
    void SetTextBackground(int colour) override
    {
        Record({"text-background", Text(colour)});
        inner_->SetTextBackground(colour);
    }
    void FillPane(int pane, int colour) override
    {
        Record({"fill", Text(pane), Text(colour)});
        inner_->FillPane(pane, colour);
    }
    void ClearWholeScreen() override
    {
        Record({"clear-screen"});
        inner_->ClearWholeScreen();
    }
    void Present() override
    {
        Record({"present"});
        inner_->Present();
    }
    void Pump() override
    {
        Record({"pump"});
        inner_->Pump();
    }
    int PumpAndTakeKey() override
    {
        Record({"take-key"});
        if (!keys.empty()) {
            const int key = keys.front();
            keys.pop_front();
            return key;
        }
        return inner_->PumpAndTakeKey();
    }
    void SetScreenUpdates(bool on) override
    {
        Record({"screen-updates", Text(on)});
        inner_->SetScreenUpdates(on);
    }
    void RecordDrawing(bool on) override
    {
        Record({"record", Text(on)});
        inner_->RecordDrawing(on);
    }
    bool ScreenUpdatesOn() override { return screenUpdates ? *screenUpdates : inner_->ScreenUpdatesOn(); }
    void PollHover() override
    {
        Record({"hover"});
        inner_->PollHover();
    }
    void BeginInputWait() override
    {
        Record({"begin-input"});
        inner_->BeginInputWait();
    }
    WaitInput PendingInput() override { return inner_->PendingInput(); }
    void SwallowKey() override
    {
        Record({"swallow-key"});
        inner_->SwallowKey();
    }
    bool RecordingDraws() override { return inner_->RecordingDraws(); }
    void FollowHex(int x, int y) override
    {
        Record({"follow", Text(x), Text(y)});
        inner_->FollowHex(x, y);
    }
    void SetCursorHex(int x, int y) override
    {
        Record({"cursorhex", Text(x), Text(y)});
        inner_->SetCursorHex(x, y);
    }
    void ScrollViewToCursor() override
    {
        Record({"scroll"});
        inner_->ScrollViewToCursor();
    }
    void CentreMapOnHex(int x, int y, int redraw, int side) override
    {
        Record({"centre", Text(x), Text(y), Text(redraw), Text(side)});
        inner_->CentreMapOnHex(x, y, redraw, side);
    }
    void CentreMapOnCursor() override
    {
        Record({"centre-on-cursor"});
        inner_->CentreMapOnCursor();
    }
    void CentreView(int x, int y) override
    {
        Record({"centre-view", Text(x), Text(y)});
        inner_->CentreView(x, y);
    }
    void ScrollToHex(int x, int y) override
    {
        Record({"scroll-to", Text(x), Text(y)});
        inner_->ScrollToHex(x, y);
    }
    void RedrawMapAt(int column, int row) override
    {
        Record({"redraw-map", Text(column), Text(row)});
        inner_->RedrawMapAt(column, row);
    }
    void DrawMinimap(int side, bool present) override
    {
        Record({"minimap", Text(side), Text(present)});
        inner_->DrawMinimap(side, present);
    }
    void SetMapCursorHidden(bool hidden) override
    {
        Record({"cursor-hidden", Text(hidden)});
        inner_->SetMapCursorHidden(hidden);
    }
    void ArrowCursor() override
    {
        Record({"arrow-cursor"});
        inner_->ArrowCursor();
    }
    void ClearHexShading() override
    {
        Record({"clear-shading"});
        inner_->ClearHexShading();
    }
    void MinimapDirty() override
    {
        Record({"minimap-dirty"});
        inner_->MinimapDirty();
    }
    void NextZoomLevel() override
    {
        Record({"zoom"});
        inner_->NextZoomLevel();
    }
    void ToggleSmokeLayer() override
    {
        Record({"smoke-layer"});
        inner_->ToggleSmokeLayer();
    }
    void ToggleVictoryMarkers() override
    {
        Record({"victory-markers"});
        inner_->ToggleVictoryMarkers();
    }
    bool ShowStep(int unit, int x, int y) override
    {
        Record({"step", Text(unit), Text(x), Text(y)});
        if (stepsShown) return true;
        return inner_->ShowStep(unit, x, y);
    }
    void PlaceMarker(int x, int y) override
    {
        Record({"marker", Text(x), Text(y)});
        inner_->PlaceMarker(x, y);
    }
    void PlaceUnitMarkers() override
    {
        Record({"unit-markers"});
        inner_->PlaceUnitMarkers();
    }
    void SetUnitDisplayIcon(int side, int unit) override
    {
        Record({"icon", Text(side), Text(unit)});
        inner_->SetUnitDisplayIcon(side, unit);
    }
    void DrawUnitPanel(int unit) override
    {
        Record({"unit-panel", Text(unit)});
        inner_->DrawUnitPanel(unit);
    }
    void DrawHexCircle(int x, int y, int radius, int colour) override
    {
        Record({"circle", Text(x), Text(y), Text(radius), Text(colour)});
        inner_->DrawHexCircle(x, y, radius, colour);
    }
    void AnimateShot(int fromX, int fromY, int toX, int toY, int flag, int picture, int weapon) override
    {
        Record({"shot", Text(fromX), Text(fromY), Text(toX), Text(toY), Text(flag), Text(picture)});
        inner_->AnimateShot(fromX, fromY, toX, toY, flag, picture, weapon);
    }
    void AnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound) override
    {
        Record({"impact", Text(x), Text(y), Text(picture), Text(bursts), Text(spread)});
        inner_->AnimateImpact(x, y, picture, bursts, spread, withSound);
    }
    void StopAnimations() override
    {
        Record({"stop-animations"});
        inner_->StopAnimations();
    }
    void RunAnimations() override
    {
        Record({"run-animations"});
        inner_->RunAnimations();
    }
    bool PlaySound(int n) override
    {
        Record({"sound", Text(n)});
        if (soundsPlay) return true;
        return inner_->PlaySound(n);
    }
    bool HasSound(int n) override
    {
        for (const int s : soundsPresent)
            if (s == n) return true;
        return inner_->HasSound(n);
    }
    void PlayExplosionSound() override
    {
        Record({"explosion-sound"});
        inner_->PlayExplosionSound();
    }
    void PlayMoveSound(int unit) override
    {
        Record({"move-sound", Text(unit)});
        inner_->PlayMoveSound(unit);
    }
    void ApplyScreenLayout() override
    {
        Record({"layout"});
        inner_->ApplyScreenLayout();
    }
    void ShowPhaseLayout() override
    {
        Record({"phase-layout"});
        inner_->ShowPhaseLayout();
    }
    void ShowFlightStart(bool clearPane) override
    {
        Record({"flight-start", Text(clearPane)});
        inner_->ShowFlightStart(clearPane);
    }
    void ShowMission(int x, int y) override
    {
        Record({"mission", Text(x), Text(y)});
        inner_->ShowMission(x, y);
    }
    // Recorded as the message bar it clears, the bar an engineer's report is written on.
    void PrepareEngineerBar() override { ClearMessageBar(); }
    void PrepareTurnScreen() override
    {
        Record({"turn-screen"});
        inner_->PrepareTurnScreen();
    }
    void ShowMissionBanner(int side, int mission) override
    {
        Record({"banner", Text(side), Text(mission)});
        inner_->ShowMissionBanner(side, mission);
    }
    void PanelsForTurn() override
    {
        Record({"turn-panels"});
        inner_->PanelsForTurn();
    }
    void PreferencesScreen() override
    {
        Record({"preferences"});
        inner_->PreferencesScreen();
    }
    void PlanningScreen() override
    {
        Record({"planning-screen"});
        inner_->PlanningScreen();
    }
    void KeyMessage(const char* text) override
    {
        Record({"key-message", Text(text)});
        texts.emplace_back(text);
        inner_->KeyMessage(text);
    }
    void ShowFileError(const char* text) override
    {
        Record({"file-error", Text(text)});
        texts.emplace_back(text);
        inner_->ShowFileError(text);
    }
    void SaveUndoMove(int unit) override
    {
        Record({"undo", Text(unit)});
        inner_->SaveUndoMove(unit);
    }
    int AskLandingCraft(const char* nation) override
    {
        Record({"landing-craft", Text(nation)});
        if (landingCraftAnswer) return *landingCraftAnswer;
        return inner_->AskLandingCraft(nation);
    }
    char AskRiverWidth() override
    {
        Record({"river-width"});
        if (riverWidthAnswer) return *riverWidthAnswer;
        return inner_->AskRiverWidth();
    }
    void ClearPanels() override
    {
        Record({"clear-panels"});
        inner_->ClearPanels();
    }
    void BattleReport() override
    {
        Record({"battle-report"});
        inner_->BattleReport();
    }
    void PrepareCoreUpdateScreen() override
    {
        Record({"core-update-screen"});
        inner_->PrepareCoreUpdateScreen();
    }
    void UnitImproved(int unit) override
    {
        Record({"improved", Text(unit)});
        inner_->UnitImproved(unit);
    }
    void LeaderChange(int leader, int formation, int unit, int mode) override
    {
        Record({"leader-change", Text(leader), Text(formation), Text(unit), Text(mode)});
        inner_->LeaderChange(leader, formation, unit, mode);
    }
    void RedrawCoreUpdateBackground() override
    {
        Record({"core-update-background"});
        inner_->RedrawCoreUpdateBackground();
    }
    void ReplayText(int pane, int x, int y, int colour, const char* text) override
    {
        Record({"replay-text", Text(pane), Text(x), Text(y), Text(colour), Text(text)});
        texts.emplace_back(text);
        inner_->ReplayText(pane, x, y, colour, text);
    }
    void Wait(std::uint32_t ms) override
    {
        Record({"wait", Text(ms)});
        inner_->Wait(ms);
    }


private:
    static Display& Headless()
    {
        static Display headless;
        return headless;
    }
    static std::string Text(int n) { return std::to_string(n); }
    static std::string Text(std::uint32_t n) { return std::to_string(n); }
    static std::string Text(bool b) { return b ? "1" : "0"; }
    static std::string Text(const char* t) { return t != nullptr ? t : ""; }
    void Record(std::initializer_list<std::string> words)
    {
        std::string line;
        for (const std::string& w : words) {
            if (!line.empty()) line += ' ';
            line += w;
        }
        lines.push_back(line);
    }

    Display* inner_;
    Display* previous_;
};
