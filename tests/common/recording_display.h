// The one recording fake of the display roles (game/data/display/): it keeps
// every call the rules make of the map effects, messages, phase screens,
// sounds and frames as one line, in order, ("print 8 4 Hit!", "sound 25", "centre 3 4 1 0")
// and every text shown, and hands each call on to the roles beneath it (the
// headless defaults, or the game's roles a headless screen installed). It
// installs itself as every role for its lifetime and puts the previous ones
// back after.
// Answers come from the display beneath unless a test scripts them here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/data/display/display_roles.h"
#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/phase_screens.h"
#include "game/data/display/sounds.h"

// Sits as a decorator between the rules and a set of display roles: one object implements all five
// interfaces, and most overrides write a line through Record and then forward to the role pointer
// copied at construction. A scripted answer is looked at only after the line is written, so such a
// call is still in the record but never reaches the role beneath. A few queries, such as
// PendingInput and HasSound, leave no line. Since construction installs the recorder and
// destruction restores what was there, nested recorders have to be destroyed in the reverse of the
// order they were made.
class RecordingDisplay : public MapEffects, public Messages, public PhaseScreens, public Sounds, public Frames {
public:
    // Records over the headless default display; with no screen to update,
    // the timed waits return at once.
    RecordingDisplay() : RecordingDisplay(Headless()) { screenUpdates = false; }
    // Records over `inner`, e.g. InstalledDisplayRoles() of a headless screen.
    explicit RecordingDisplay(const DisplayRoles& inner)
        : map_(inner.map), messages_(inner.messages), phases_(inner.phases), sounds_(inner.sounds),
          frames_(inner.frames), previous_(InstallDisplayRoles({this, this, this, this, this}))
    {
    }
    // Restores the roles that were installed before this recorder, which need not be the ones it
    // forwards to: a default-built recorder forwards to the headless set yet puts back whatever
    // had been installed.
    ~RecordingDisplay() override { InstallDisplayRoles(previous_); }
    // This recorder as every role, for a recorder installed over it.
    DisplayRoles Roles() { return {this, this, this, this, this}; }
    // The installed roles hold this object's address, and a copy's destructor would put previous_
    // back a second time, while the first recorder is still in use. Declaring this also leaves the
    // class without an implicit move.
    RecordingDisplay(const RecordingDisplay&) = delete;
    RecordingDisplay& operator=(const RecordingDisplay&) = delete;

    // The words of a line are joined by single spaces and texts are not quoted, so a text with
    // spaces in it runs on as further words.
    std::vector<std::string> lines;  // one a call, in order
    // The bare text, without position or colour, from the calls that print, show a key message, a
    // file error or a replay text. The nation passed to AskLandingCraft goes into lines only.
    std::vector<std::string> texts;  // what was printed, in order

    // Scripted answers.
    std::optional<int> landingCraftAnswer;
    // Unset means that the role beneath is asked; a set value of 0 still counts as an answer.
    std::optional<std::int16_t> specialBattleAnswer;
    std::optional<char> riverWidthAnswer;
    // False does not script a refusal: the call then goes on to the role beneath, whose answer is
    // returned.
    bool soundsPlay = false;                   // PlaySound answers true
    // Adds to the sounds the role beneath reports; it cannot make one of those absent.
    std::vector<int> soundsPresent;            // HasSound answers true for these
    bool stepsShown = false;                   // ShowStep answers true
    // Has three states: unset, on and off. The default constructor sets it to off; the constructor
    // over another display leaves it unset.
    std::optional<bool> screenUpdates;         // ScreenUpdatesOn, else the display beneath

    // Compares the whole line, not its beginning: Shows("sound") is false for a recorded "sound
    // 25". Count is the one that goes by the first word.
    bool Shows(const std::string& line) const
    {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    // Needs the full text of one call; a message printed in two pieces is two entries and does not
    // match as one.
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
        // The space added to the word keeps longer names out: Count("centre") takes in "centre 3 4
        // 1 0" but not "centre-view 3 4". The first comparison is for calls without arguments,
        // whose line is the word alone.
        for (const std::string& l : lines)
            if (l == word || l.rfind(word + " ", 0) == 0) ++n;
        return n;
    }
    // Forgets the record only; scripted answers stay set and the recorder stays installed, so a
    // test can clear between two phases.
    void Clear()
    {
        lines.clear();
        texts.clear();
    }

    // PrepareEngineerBar comes through here as well, so a count of "clear" includes both calls,
    // and the engineer method of the role beneath is not reached.
    void ClearMessageBar() override
    {
        Record({"clear"});
        messages_->ClearMessageBar();
    }
    void PrintAt(int x, int y, const char* text) override
    {
        Record({"print", Text(x), Text(y), Text(text)});
        texts.emplace_back(text);
        messages_->PrintAt(x, y, text);
    }
    void PrintAtCursor(const char* text) override
    {
        Record({"cursor", Text(text)});
        texts.emplace_back(text);
        messages_->PrintAtCursor(text);
    }
    void SetInk(int colour) override
    {
        Record({"ink", Text(colour)});
        messages_->SetInk(colour);
    }
    void Refresh() override
    {
        Record({"refresh"});
        messages_->Refresh();
    }
    void RefreshPane(int pane) override
    {
        Record({"refresh-pane", Text(pane)});
        messages_->RefreshPane(pane);
    }
    void FillStatusLine(int colour) override
    {
        Record({"status-line", Text(colour)});
        messages_->FillStatusLine(colour);
    }
    void StatusLineText(int x, int y, const char* text) override
    {
        Record({"status", Text(x), Text(y), Text(text)});
        texts.emplace_back(text);
        messages_->StatusLineText(x, y, text);
    }
    void RestoreStatusLinePane() override
    {
        Record({"restore-status"});
        messages_->RestoreStatusLinePane();
    }
    void FillMessageBar(int colour) override
    {
        Record({"message-bar", Text(colour)});
        messages_->FillMessageBar(colour);
    }
    void SetTextBackground(int colour) override
    {
        Record({"text-background", Text(colour)});
        messages_->SetTextBackground(colour);
    }
    void FillPane(int pane, int colour) override
    {
        Record({"fill", Text(pane), Text(colour)});
        phases_->FillPane(pane, colour);
    }
    void ClearWholeScreen() override
    {
        Record({"clear-screen"});
        phases_->ClearWholeScreen();
    }
    void Present() override
    {
        Record({"present"});
        frames_->Present();
    }
    void Pump() override
    {
        Record({"pump"});
        frames_->Pump();
    }
    // Passes the switch on but leaves a scripted screenUpdates alone: on a default-built recorder
    // ScreenUpdatesOn still answers false after a call with true.
    void SetScreenUpdates(bool on) override
    {
        Record({"screen-updates", Text(on)});
        frames_->SetScreenUpdates(on);
    }
    // Forwarded to the messages role, whereas the matching query, RecordingDraws, is answered by
    // the frames role.
    void RecordDrawing(bool on) override
    {
        Record({"record", Text(on)});
        messages_->RecordDrawing(on);
    }
    // Returns the value held, not whether one is held, so a scripted false answers false. It
    // writes no line, so how often the rules ask does not alter the record.
    bool ScreenUpdatesOn() override { return screenUpdates ? *screenUpdates : frames_->ScreenUpdatesOn(); }
    void PollHover() override
    {
        Record({"hover"});
        frames_->PollHover();
    }
    void BeginInputWait() override
    {
        Record({"begin-input"});
        frames_->BeginInputWait();
    }
    // Has no scripted answer here: input for a test has to come from the frames role beneath.
    WaitInput PendingInput() override { return frames_->PendingInput(); }
    void SwallowKey() override
    {
        Record({"swallow-key"});
        frames_->SwallowKey();
    }
    bool RecordingDraws() override { return frames_->RecordingDraws(); }
    void FollowHex(int x, int y) override
    {
        Record({"follow", Text(x), Text(y)});
        map_->FollowHex(x, y);
    }
    void SetCursorHex(int x, int y) override
    {
        Record({"cursorhex", Text(x), Text(y)});
        map_->SetCursorHex(x, y);
    }
    void ScrollViewToCursor() override
    {
        Record({"scroll"});
        map_->ScrollViewToCursor();
    }
    // A call for hex 3, 4 with redraw 1 and side 0 becomes "centre 3 4 1 0". A recorder derived
    // from this one has to call this version for the line to be kept and the call forwarded.
    void CentreMapOnHex(int x, int y, int redraw, int side) override
    {
        Record({"centre", Text(x), Text(y), Text(redraw), Text(side)});
        map_->CentreMapOnHex(x, y, redraw, side);
    }
    void CentreMapOnCursor() override
    {
        Record({"centre-on-cursor"});
        map_->CentreMapOnCursor();
    }
    void CentreView(int x, int y) override
    {
        Record({"centre-view", Text(x), Text(y)});
        map_->CentreView(x, y);
    }
    void ScrollToHex(int x, int y) override
    {
        Record({"scroll-to", Text(x), Text(y)});
        map_->ScrollToHex(x, y);
    }
    void RedrawMapAt(int column, int row) override
    {
        Record({"redraw-map", Text(column), Text(row)});
        map_->RedrawMapAt(column, row);
    }
    void DrawMinimap(int side, bool present) override
    {
        Record({"minimap", Text(side), Text(present)});
        map_->DrawMinimap(side, present);
    }
    void SetMapCursorHidden(bool hidden) override
    {
        Record({"cursor-hidden", Text(hidden)});
        map_->SetMapCursorHidden(hidden);
    }
    void ArrowCursor() override
    {
        Record({"arrow-cursor"});
        map_->ArrowCursor();
    }
    void ClearHexShading() override
    {
        Record({"clear-shading"});
        map_->ClearHexShading();
    }
    void MinimapDirty() override
    {
        Record({"minimap-dirty"});
        map_->MinimapDirty();
    }
    void NextZoomLevel() override
    {
        Record({"zoom"});
        map_->NextZoomLevel();
    }
    void ToggleSmokeLayer() override
    {
        Record({"smoke-layer"});
        map_->ToggleSmokeLayer();
    }
    void ToggleVictoryMarkers() override
    {
        Record({"victory-markers"});
        map_->ToggleVictoryMarkers();
    }
    bool ShowStep(int unit, int x, int y) override
    {
        Record({"step", Text(unit), Text(x), Text(y)});
        // Returns before the map role is called, so nothing beneath sees the step.
        if (stepsShown) return true;
        return map_->ShowStep(unit, x, y);
    }
    void PlaceMarker(int x, int y) override
    {
        Record({"marker", Text(x), Text(y)});
        map_->PlaceMarker(x, y);
    }
    void PlaceUnitMarkers() override
    {
        Record({"unit-markers"});
        map_->PlaceUnitMarkers();
    }
    void SetUnitDisplayIcon(int side, int unit) override
    {
        Record({"icon", Text(side), Text(unit)});
        map_->SetUnitDisplayIcon(side, unit);
    }
    void DrawUnitPanel(int unit) override
    {
        Record({"unit-panel", Text(unit)});
        map_->DrawUnitPanel(unit);
    }
    void DrawHexCircle(int x, int y, int radius, int colour) override
    {
        Record({"circle", Text(x), Text(y), Text(radius), Text(colour)});
        map_->DrawHexCircle(x, y, radius, colour);
    }
    void AnimateShot(int fromX, int fromY, int toX, int toY, int flag, int picture, int weapon) override
    {
        // The weapon is forwarded but not written, so two shots that differ only in weapon leave
        // equal lines.
        Record({"shot", Text(fromX), Text(fromY), Text(toX), Text(toY), Text(flag), Text(picture)});
        map_->AnimateShot(fromX, fromY, toX, toY, flag, picture, weapon);
    }
    void AnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound) override
    {
        // withSound is left out of the line, though the role beneath receives it.
        Record({"impact", Text(x), Text(y), Text(picture), Text(bursts), Text(spread)});
        map_->AnimateImpact(x, y, picture, bursts, spread, withSound);
    }
    void StopAnimations() override
    {
        Record({"stop-animations"});
        map_->StopAnimations();
    }
    void RunAnimations() override
    {
        Record({"run-animations"});
        map_->RunAnimations();
    }
    bool PlaySound(int n) override
    {
        // Written before the outcome is known, so a sound that could not be played is in the
        // record too.
        Record({"sound", Text(n)});
        if (soundsPlay) return true;
        return sounds_->PlaySound(n);
    }
    bool HasSound(int n) override
    {
        // Looks at the scripted list first; PlaySound does not consult this list, so the two
        // answers are scripted separately.
        for (const int s : soundsPresent)
            if (s == n) return true;
        return sounds_->HasSound(n);
    }
    void PlayExplosionSound() override
    {
        Record({"explosion-sound"});
        sounds_->PlayExplosionSound();
    }
    void PlayMoveSound(int unit) override
    {
        Record({"move-sound", Text(unit)});
        sounds_->PlayMoveSound(unit);
    }
    void ApplyScreenLayout() override
    {
        Record({"layout"});
        phases_->ApplyScreenLayout();
    }
    void ShowPhaseLayout() override
    {
        Record({"phase-layout"});
        phases_->ShowPhaseLayout();
    }
    void ShowFlightStart(bool clearPane) override
    {
        Record({"flight-start", Text(clearPane)});
        phases_->ShowFlightStart(clearPane);
    }
    void ShowMission(int x, int y) override
    {
        Record({"mission", Text(x), Text(y)});
        phases_->ShowMission(x, y);
    }
    // Recorded as the message bar it clears, the bar an engineer's report is written on.
    void PrepareEngineerBar() override { ClearMessageBar(); }
    void PrepareTurnScreen() override
    {
        Record({"turn-screen"});
        phases_->PrepareTurnScreen();
    }
    void ShowMissionBanner(int side, int mission) override
    {
        Record({"banner", Text(side), Text(mission)});
        phases_->ShowMissionBanner(side, mission);
    }
    void PanelsForTurn() override
    {
        Record({"turn-panels"});
        phases_->PanelsForTurn();
    }
    void PreferencesScreen() override
    {
        Record({"preferences"});
        phases_->PreferencesScreen();
    }
    void PlanningScreen() override
    {
        Record({"planning-screen"});
        phases_->PlanningScreen();
    }
    void KeyMessage(const char* text) override
    {
        Record({"key-message", Text(text)});
        texts.emplace_back(text);
        messages_->KeyMessage(text);
    }
    void ShowFileError(const char* text) override
    {
        Record({"file-error", Text(text)});
        texts.emplace_back(text);
        messages_->ShowFileError(text);
    }
    int AskLandingCraft(const char* nation) override
    {
        Record({"landing-craft", Text(nation)});
        if (landingCraftAnswer) return *landingCraftAnswer;
        return messages_->AskLandingCraft(nation);
    }
    char AskRiverWidth() override
    {
        Record({"river-width"});
        if (riverWidthAnswer) return *riverWidthAnswer;
        return messages_->AskRiverWidth();
    }
    std::int16_t AskSpecialBattle(std::int16_t kind) override
    {
        // kind is a 16-bit integer; it promotes to int and so takes the int overload of Text.
        Record({"special-battle", Text(kind)});
        if (specialBattleAnswer) return *specialBattleAnswer;
        return messages_->AskSpecialBattle(kind);
    }
    void ClearPanels() override
    {
        Record({"clear-panels"});
        phases_->ClearPanels();
    }
    void BattleReport() override
    {
        Record({"battle-report"});
        phases_->BattleReport();
    }
    void BattleSummary(std::int16_t side) override
    {
        Record({"summary", Text(side)});
        phases_->BattleSummary(side);
    }
    void PrepareCoreUpdateScreen() override
    {
        Record({"core-update-screen"});
        phases_->PrepareCoreUpdateScreen();
    }
    void UnitImproved(int unit) override
    {
        Record({"improved", Text(unit)});
        phases_->UnitImproved(unit);
    }
    void LeaderChange(int leader, int formation, int unit, int mode) override
    {
        Record({"leader-change", Text(leader), Text(formation), Text(unit), Text(mode)});
        phases_->LeaderChange(leader, formation, unit, mode);
    }
    void RedrawCoreUpdateBackground() override
    {
        Record({"core-update-background"});
        phases_->RedrawCoreUpdateBackground();
    }
    void ReplayText(int pane, int x, int y, int colour, const char* text) override
    {
        Record({"replay-text", Text(pane), Text(x), Text(y), Text(colour), Text(text)});
        texts.emplace_back(text);
        messages_->ReplayText(pane, x, y, colour, text);
    }
    void Wait(std::uint32_t ms) override
    {
        // The requested time is recorded even when the wait itself returns at once.
        Record({"wait", Text(ms)});
        frames_->Wait(ms);
    }
    void WatcherKeys() override
    {
        Record({"watcher-keys"});
        frames_->WatcherKeys();
    }


private:
    // Roles of their own, so that the recorder never records over itself.
    static DisplayRoles Headless()
    {
        // Static, so the pointers handed out stay good after the return; default-built recorders
        // share these five objects.
        static MapEffects map;
        static Messages messages;
        static PhaseScreens phases;
        static Sounds sounds;
        static Frames frames;
        return {&map, &messages, &phases, &sounds, &frames};
    }
    static std::string Text(int n) { return std::to_string(n); }
    // Needed for Wait: without it an unsigned argument would convert equally well to int or bool,
    // and the call would be ambiguous.
    static std::string Text(std::uint32_t n) { return std::to_string(n); }
    static std::string Text(bool b) { return b ? "1" : "0"; }
    // Without this overload a text pointer would convert to bool and be recorded as "1". A null
    // text becomes an empty word.
    static std::string Text(const char* t) { return t != nullptr ? t : ""; }
    void Record(std::initializer_list<std::string> words)
    {
        std::string line;
        for (const std::string& w : words) {
            // Puts the space before each word but the first. An empty word later on still gets its
            // space, so printing "" at 8, 4 gives "print 8 4 " with a trailing space, which Shows
            // must be given too.
            if (!line.empty()) line += ' ';
            line += w;
        }
        lines.push_back(line);
    }

    // These five pointers are not owned: the roles beneath have to outlive the recorder.
    MapEffects* map_;
    Messages* messages_;
    PhaseScreens* phases_;
    Sounds* sounds_;
    Frames* frames_;
    // Declared after the pointers because members are initialised in declaration order: the roles
    // beneath are copied before this recorder is installed. The other way round, an inner that
    // refers to the installed set itself could leave the recorder forwarding to itself without
    // end.
    DisplayRoles previous_;
};
