// Text output: every text of the game goes through DrawString, which puts the
// glyphs of the current font into a pane through a 256-entry colour table,
// and the printf-style printers around it.
#pragma once

#include <cstdint>

#include "platform/draw_glyphs.h"

#include "game/view/toolkit/pump.h"

// Where PrintAtCursor and the line editor at the cursor draw; DrawString
// leaves the cursor after the text it drew.
extern std::int16_t TextCursorX;
extern std::int16_t TextCursorY;
// The x a line feed returns to.
extern std::int16_t LeftMargin;
// Colour filled behind each glyph; below 0 nothing is filled.
extern std::int16_t TextBackground;
// 1: every character takes the width of "W", narrower glyphs centred in it.
extern std::uint8_t FixedPitchText;

inline constexpr int kPrintBufferSize = 622;

// Sees every DrawString before it draws (the battle recorder).
using TextHook = void (*)(std::int32_t pane, std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table,
                          const char* text);
extern TextHook gTextHook;

// The plain-text colour table.
const plat::GlyphColourTable& PlainTextColours();

void DrawString(std::int32_t pane, std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table,
                const char* text);

// Format into the shared print buffer and draw in CurrentPane.
void PrintAt(std::int16_t x, std::int16_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void PrintAtColour(std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Centred between x0 and x1 and between y0 and y1; a negative x0 (y0) puts
// the text at |x0| (|y0|) on that axis instead.
void PrintCentred(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void PrintAtCursor(const char* format, ...) __attribute__((format(printf, 1, 2)));

void SetTextCursor(std::int16_t x, std::int16_t y);
// Makes the game font (a GameFontId) current for text and new buttons.
void SelectFont(int font);
int SelectedFont();
// Pixel width of the text in the current font.
std::int16_t TextWidth(const char* text);
// The current font's line height.
std::int16_t TextLineHeight();

void SetTextHook(TextHook hook);
void SetRefreshHook(RefreshHook hook);

// The plain ink (entry 9 of the plain table).
void SetPlainInk(std::uint8_t colour);
