#include "game/rules/combat/combat_display.h"

#include <cstdarg>
#include <cstdio>

namespace {

CombatDisplay gDisplay;

// Messages are short; the bar holds three lines of some 60 characters.
using TextBuffer = char[256];

void Format(TextBuffer& out, const char* format, va_list args)
{
    std::vsnprintf(out, sizeof out, format, args);
}

} // namespace

void SetCombatDisplay(const CombatDisplay& display)
{
    gDisplay = display;
}

const CombatDisplay& CurrentCombatDisplay()
{
    return gDisplay;
}

void CombatClearMessageBar()
{
    if (gDisplay.ClearMessageBar) gDisplay.ClearMessageBar();
}

void CombatPrintAt(int x, int y, const char* format, ...)
{
    if (!gDisplay.PrintAt) return;
    TextBuffer text;
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    gDisplay.PrintAt(x, y, text);
}

void CombatPrintAtCursor(const char* format, ...)
{
    if (!gDisplay.PrintAtCursor) return;
    TextBuffer text;
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    gDisplay.PrintAtCursor(text);
}

void CombatSetInk(int colour)
{
    if (gDisplay.SetInk) gDisplay.SetInk(colour);
}

void CombatRefresh()
{
    if (gDisplay.Refresh) gDisplay.Refresh();
}

void CombatRefreshPane(int pane)
{
    if (gDisplay.RefreshPane) gDisplay.RefreshPane(pane);
}

void CombatStatusLine(int colour)
{
    if (gDisplay.FillStatusLine) gDisplay.FillStatusLine(colour);
}

void CombatStatusText(int x, int y, const char* format, ...)
{
    if (!gDisplay.StatusLineText) return;
    TextBuffer text;
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    gDisplay.StatusLineText(x, y, text);
}

void CombatRestoreStatusLine()
{
    if (gDisplay.RestoreStatusLinePane) gDisplay.RestoreStatusLinePane();
}

void CombatFollowHex(int x, int y)
{
    if (gDisplay.FollowHex) gDisplay.FollowHex(x, y);
}

void CombatCentreOnHex(int x, int y)
{
    if (gDisplay.CentreOnHex) gDisplay.CentreOnHex(x, y);
}

void CombatSetCursorHex(int x, int y)
{
    if (gDisplay.SetCursorHex) gDisplay.SetCursorHex(x, y);
}

void CombatScrollViewToCursor()
{
    if (gDisplay.ScrollViewToCursor) gDisplay.ScrollViewToCursor();
}

void CombatAnimateShot(int fromX, int fromY, int toX, int toY, int flag, int picture, int weapon)
{
    if (gDisplay.AnimateShot) gDisplay.AnimateShot(fromX, fromY, toX, toY, flag, picture, weapon);
}

bool CombatPlaySound(int n)
{
    return gDisplay.PlaySound && gDisplay.PlaySound(n);
}

bool CombatHasSound(int n)
{
    return gDisplay.HasSound && gDisplay.HasSound(n);
}

void CombatRecordDrawing(bool on)
{
    static int depth = 0;  // only the outermost call switches the hooks
    if (on ? depth++ != 0 : depth == 0 || --depth != 0) return;
    if (gDisplay.RecordDrawing) gDisplay.RecordDrawing(on);
}
