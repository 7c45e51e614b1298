// What the combat rules show: messages in the bottom message bar (pane 3),
// the top status line (pane 4), the map cursor, shot animations and sounds.
// These front ends format and hand over to the installed Display
// (game/data/shell/display.h).
#pragma once

#include <cstdint>

// Formatting front ends of the display.
void CombatClearMessageBar();
void CombatPrintAt(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void CombatPrintAtCursor(const char* format, ...) __attribute__((format(printf, 1, 2)));
void CombatSetInk(int colour);
// One result message of a shot or hit: it goes to the message bar, which is
// cleared first so that the text stands alone there (printed into whatever
// pane was current, a result lay over the top bar's "firing" line).
void CombatMessage(int x, int y, const char* text);
// The message bar cleared and made current, ink 14: a message of several parts follows.
void CombatBeginMessage();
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
