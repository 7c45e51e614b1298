/*
 * Expands printf-style arguments into a fixed buffer and passes the finished text to the virtual
 * print members, so an installed display receives plain strings.
 */
#include "game/data/display/messages.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The longest message is a formatted order refusal of at most 500 characters.
struct Formatted {
    char text[512];
    // vsnprintf cuts longer text to 511 characters and a terminator, so the buffer cannot
    // overflow.
    Formatted(const char* format, va_list args) { std::vsnprintf(text, sizeof text, format, args); }
};

} // namespace

void Messages::Print(int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const Formatted f(format, args);
    va_end(args);
    PrintAt(x, y, f.text);
}

void Messages::PrintCursor(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const Formatted f(format, args);
    va_end(args);
    PrintAtCursor(f.text);
}

void Messages::StatusText(int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const Formatted f(format, args);
    va_end(args);
    StatusLineText(x, y, f.text);
}

void Messages::BeginMessage()
{
    ClearMessageBar();
    SetInk(kMessageInk);
}

void Messages::Message(int x, int y, const char* text)
{
    BeginMessage();
    PrintAt(x, y, text);
    Refresh();
}

void Messages::RecordMessages(bool on)
{
    static int depth = 0;  // only the outermost call switches the recording
    // Turning on passes only at depth 0 and turning off only when depth falls from 1 to 0. An
    // unmatched off at depth 0 returns early, so the counter never goes negative.
    if (on ? depth++ != 0 : depth == 0 || --depth != 0) return;
    RecordDrawing(on);
}
