// What the rules say and ask: the message bar (pane 3), the status line
// (pane 4), plain text, file errors and the questions put to the player.
// The default prints nothing and answers as a player who cannot be asked
// would; the game installs its own (screens/shell/game_display.h).
#pragma once

#include <cstdint>

class Messages {
public:
    virtual ~Messages() = default;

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
    // Records the messages printed from here on for the replay (the outermost call of a nest).
    virtual void RecordDrawing(bool /*on*/) {}
    virtual void KeyMessage(const char* /*text*/) {}          // in the message bar at (18, 4)
    virtual void ShowFileError(const char* /*text*/) {}       // a game file could not be read: an error box
    // The replay's own drawing: a recorded text in its colour.
    virtual void ReplayText(int /*pane*/, int /*x*/, int /*y*/, int /*colour*/, const char* /*text*/) {}

    // Questions; messages that cannot ask answer for the player.
    // "Buy Landing Craft for <nation> (Y/N)?": the key pressed; 'y' when none can be asked.
    virtual int AskLandingCraft(const char* /*nation*/) { return 'y'; }
    // " How wide should the river be? (0-9 (x2)) ": the last key in lower case, 0 for a click or none.
    virtual char AskRiverWidth() { return '\0'; }
    // The campaign's special battle of the kind: the player's answer (2 declines the
    // attack); 1, the battle taken, when none can be asked.
    virtual std::int16_t AskSpecialBattle(std::int16_t /*kind*/) { return 1; }

    // Formatting front ends of the members above.
    void Print(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void PrintCursor(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void StatusText(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // The message bar cleared and made current, ink 14: a message of several parts follows.
    void BeginMessage();
    // One result message of a shot or hit: it goes to the message bar, which is
    // cleared first so that the text stands alone there (printed into whatever
    // pane was current, a result lay over the top bar's "firing" line).
    void Message(int x, int y, const char* text);
    // Records the messages printed from here on for the replay, until the
    // matching call with false; calls nest (a detonation inside a fire order
    // keeps the order's recording on).
    void RecordMessages(bool on);
};

// Ink of the rule messages, and the plain ink they go back to.
inline constexpr std::uint8_t kMessageInk = 14;
inline constexpr std::uint8_t kPlainInk = 10;

// The installed messages; the headless default until the game installs its own.
Messages& CurrentMessages();
