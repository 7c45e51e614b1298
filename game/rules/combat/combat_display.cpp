/*
 * Passes what the combat rules want shown or heard to the current Display. The display is looked
 * up again on each call and never stored here, so a replaced one takes effect at once. The
 * printf-style functions first build their text in a local buffer and then hand over the finished
 * string. Printing and refreshing are separate calls, except in CombatMessage, which does the
 * whole sequence.
 */
#include "game/rules/combat/combat_display.h"

#include <cstdarg>
#include <cstdio>

#include "game/data/flow/turn_state.h"
#include "game/data/shell/display.h"

namespace {

// Messages are short; the bar holds three lines of some 60 characters.
using TextBuffer = char[256];
constexpr int kCombatMessageInk = 14;

void Format(TextBuffer& out, const char* format, va_list args)
{
    // Longer text is cut to 255 characters plus the terminator, so it cannot overrun the buffer.
    std::vsnprintf(out, sizeof out, format, args);
}

Display& D() { return CurrentDisplay(); }

} // namespace

void CombatClearMessageBar() { D().ClearMessageBar(); }

void CombatPrintAt(int x, int y, const char* format, ...)
{
    TextBuffer text;
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    D().PrintAt(x, y, text);
}

void CombatPrintAtCursor(const char* format, ...)
{
    TextBuffer text;
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    D().PrintAtCursor(text);
}

void CombatSetInk(int colour) { D().SetInk(colour); }

void CombatBeginMessage()
{
    // No refresh follows here: the caller prints its parts and then calls CombatRefresh.
    D().ClearMessageBar();
    D().SetInk(kCombatMessageInk);
}

void CombatMessage(int x, int y, const char* text)
{
    CombatBeginMessage();
    D().PrintAt(x, y, text);
    D().Refresh();
}
void CombatRefresh() { D().Refresh(); }
void CombatRefreshPane(int pane) { D().RefreshPane(pane); }
void CombatStatusLine(int colour) { D().FillStatusLine(colour); }

void CombatStatusText(int x, int y, const char* format, ...)
{
    TextBuffer text;
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    D().StatusLineText(x, y, text);
}

void CombatRestoreStatusLine() { D().RestoreStatusLinePane(); }
void CombatFollowHex(int x, int y) { D().FollowHex(x, y); }
// The combat rules centre for the side whose turn it is.
void CombatCentreOnHex(int x, int y) { D().CentreMapOnHex(x, y, 1, CurrentSide); }
void CombatSetCursorHex(int x, int y) { D().SetCursorHex(x, y); }
void CombatScrollViewToCursor() { D().ScrollViewToCursor(); }

void CombatAnimateShot(int fromX, int fromY, int toX, int toY, int flag, int picture, int weapon)
{
    D().AnimateShot(fromX, fromY, toX, toY, flag, picture, weapon);
}

bool CombatPlaySound(int n) { return D().PlaySound(n); }
bool CombatHasSound(int n) { return D().HasSound(n); }

void CombatRecordDrawing(bool on)
{
    static int depth = 0;  // only the outermost call switches the hooks
    // Calls on, on, off, off take depth through 1, 2, 1, 0, and only the first and last reach the
    // display. An off without a matching on returns with depth still 0, so it cannot upset later
    // pairs.
    if (on ? depth++ != 0 : depth == 0 || --depth != 0) return;
    D().RecordDrawing(on);
}
