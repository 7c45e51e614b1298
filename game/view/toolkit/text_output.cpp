/*
 * Formats and draws text in the current font, and keeps the text cursor that lets one print
 * continue after another. The print functions format into one shared buffer and pass it to
 * DrawString, which draws the glyphs and leaves the cursor at the end of the text. Font, pitch,
 * background and margin are globals, so TextWidth matches a later draw only while they stay the
 * same.
 */
#include "game/view/toolkit/text_output.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/draw_primitives.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/text_colours.h"

std::int16_t TextCursorX = 0;
std::int16_t TextCursorY = 0;
std::int16_t LeftMargin = 0;
std::int16_t TextBackground = -1;
std::uint8_t FixedPitchText = 0;
TextHook gTextHook = nullptr;

namespace {

// Each print overwrites the previous text, so a text hook that wants to keep a string has to copy
// it.
char gPrintBuffer[kPrintBufferSize];

const plat::Pane* PaneOf(std::int32_t pane)
{
    if (pane < 0 || pane >= kPaneCount) return nullptr;
    return &gPanes[static_cast<std::size_t>(pane)];
}

int CellWidth() { return plat::GlyphWidth(CurrentFont(), 'W'); }

const char* Format(const char* format, va_list args)
{
    if (format == nullptr) return nullptr;
    // An overlong text is cut at the buffer's end rather than overrunning it.
    std::vsnprintf(gPrintBuffer, sizeof gPrintBuffer, format, args);
    return gPrintBuffer;
}

} // namespace

const plat::GlyphColourTable& PlainTextColours() { return gTextColourTables[0]; }

void DrawString(std::int32_t pane, std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table,
                const char* text)
{
    // The hook runs before any check, so it also sees null texts and invalid panes.
    if (gTextHook != nullptr) gTextHook(pane, x, y, table, text);
    TextCursorY = y;
    if (text == nullptr) return;
    const plat::Pane* target = PaneOf(pane);
    const fmt::Font& font = CurrentFont();
    // Zero means proportional spacing; otherwise every character advances by the width of 'W'.
    const int cell = FixedPitchText == 1 ? CellWidth() : 0;
    int px = x, py = y;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<std::uint8_t>(*p);
        if (c == '\n') {
            // A new line starts at LeftMargin, not at the x the text began at.
            TextCursorY = static_cast<std::int16_t>(TextCursorY + font.lineHeight);
            px = LeftMargin;
            py = TextCursorY;
            continue;
        }
        if (c < 32 || c > 127) continue;
        const int width = plat::GlyphWidth(font, c);
        // Centres a narrow glyph in its cell: width 3 in a cell of 8 is moved right by 2.
        const int offset = cell > width ? (cell - width) / 2 : 0;
        // Without a valid pane nothing is drawn, but the cursor still advances.
        if (target != nullptr) {
            if (TextBackground >= 0)
                plat::FillRect(*target, {px, py, px + width, py + font.lineHeight},
                               static_cast<std::uint8_t>(TextBackground));
            plat::DrawGlyph(*target, px + offset, py, font, c, table);
        }
        px += cell > 0 ? cell : width;
    }
    TextCursorX = static_cast<std::int16_t>(px);
}

void PrintAt(std::int16_t x, std::int16_t y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = Format(format, args);
    va_end(args);
    DrawString(CurrentPane, x, y, PlainTextColours(), text);
}

void PrintAtColour(std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = Format(format, args);
    va_end(args);
    DrawString(CurrentPane, x, y, table, text);
}

void PrintCentred(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = Format(format, args);
    va_end(args);
    // A negative x0 or y0 is a fixed position with its sign turned: -20 places the text at 20.
    // Otherwise the text is centred, so 10 to 110 with a width of 40 gives 40.
    const int x = x0 >= 0 ? (x0 + x1 - TextWidth(text)) / 2 : -x0;
    const int y = y0 >= 0 ? (y0 + y1 - TextLineHeight()) / 2 : -y0;
    DrawString(CurrentPane, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), PlainTextColours(), text);
}

void PrintAtCursor(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = Format(format, args);
    va_end(args);
    DrawString(CurrentPane, TextCursorX, TextCursorY, PlainTextColours(), text);
}

void SetTextCursor(std::int16_t x, std::int16_t y)
{
    TextCursorX = x;
    TextCursorY = y;
}

void SelectFont(int font)
{
    // An index out of range leaves the current font selected.
    if (font >= 0 && font < kGameFontCount) gResources.currentFont = font;
}

int SelectedFont() { return gResources.currentFont; }

std::int16_t TextWidth(const char* text)
{
    if (text == nullptr) return 0;
    const fmt::Font& font = CurrentFont();
    int width = 0;
    if (FixedPitchText == 1) {
        for (const char* p = text; *p != '\0'; ++p) width += CellWidth();
    } else {
        for (const char* p = text; *p != '\0'; ++p) width += plat::GlyphWidth(font, static_cast<std::uint8_t>(*p));
    }
    return static_cast<std::int16_t>(width);
}

std::int16_t TextLineHeight() { return static_cast<std::int16_t>(CurrentFont().lineHeight); }

void SetTextHook(TextHook hook) { gTextHook = hook; }
void SetRefreshHook(RefreshHook hook) { gRefreshHook = hook; }

// Lasts until a scheme function rewrites the inks of all the tables.
void SetPlainInk(std::uint8_t colour) { gTextColourTables[0][kGlyphInk] = colour; }
