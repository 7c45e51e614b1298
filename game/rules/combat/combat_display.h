// What the combat rules show: messages in the bottom message bar (pane 3),
// the top status line (pane 4), the map cursor, shot animations and sounds.
// The rules reach the screen only through these hooks; the shell installs
// the real ones at start-up and tests install recorders. A missing hook does
// nothing (a missing sound hook plays nothing).
#pragma once

#include <cstdint>

struct CombatDisplay {
    void (*ClearMessageBar)() = nullptr;                    // pane 3 to colour 0, made current, no text background
    void (*PrintAt)(int x, int y, const char* text) = nullptr;  // in the current pane
    void (*PrintAtCursor)(const char* text) = nullptr;
    void (*SetInk)(int colour) = nullptr;                   // the plain-text ink
    void (*Refresh)() = nullptr;                            // PumpAndRefresh
    void (*RefreshPane)(int pane) = nullptr;
    void (*FillStatusLine)(int colour) = nullptr;           // pane 4 filled, made current, no text background
    void (*StatusLineText)(int x, int y, const char* text) = nullptr;  // in pane 4
    void (*RestoreStatusLinePane)() = nullptr;              // pane 4 back to its layout rectangle
    void (*FollowHex)(int x, int y) = nullptr;              // map cursor to the hex; minimap and view follow
    void (*CentreOnHex)(int x, int y) = nullptr;
    void (*SetCursorHex)(int x, int y) = nullptr;           // the map cursor only; the view stays
    void (*ScrollViewToCursor)() = nullptr;
    void (*AnimateShot)(int fromX, int fromY, int toX, int toY, int flag, int picture, int weapon) = nullptr;
    bool (*PlaySound)(int n) = nullptr;
    bool (*HasSound)(int n) = nullptr;
    void (*RecordDrawing)(bool on) = nullptr;               // the replay's text and refresh hooks
};

void SetCombatDisplay(const CombatDisplay& display);
const CombatDisplay& CurrentCombatDisplay();

// Formatting front ends of the hooks.
void CombatClearMessageBar();
void CombatPrintAt(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void CombatPrintAtCursor(const char* format, ...) __attribute__((format(printf, 1, 2)));
void CombatSetInk(int colour);
void CombatRefresh();
void CombatRefreshPane(int pane);
void CombatStatusLine(int colour);
void CombatStatusText(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void CombatRestoreStatusLine();
void CombatFollowHex(int x, int y);
void CombatCentreOnHex(int x, int y);
void CombatSetCursorHex(int x, int y);
void CombatScrollViewToCursor();
void CombatAnimateShot(int fromX, int fromY, int toX, int toY, int flag, int picture, int weapon);
bool CombatPlaySound(int n);
bool CombatHasSound(int n);
// Records the messages printed from here on for the replay, until the matching
// call with false; calls nest (a detonation inside a fire order keeps the
// order's recording on).
void CombatRecordDrawing(bool on);
