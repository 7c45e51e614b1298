// Word-wrapped pages of text files (briefings, help, end quotes) and the
// full-pane background pictures of the menus.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::int32_t kTextFinished = 999999;

// Draws one page of the file into the box (x0, y0) to (x1, y1) from the byte
// offset on; the offset of the first character not shown, kTextFinished when
// the text ended, -1 when the file could not be read (or is empty).
std::int32_t DrawTextFilePage(const char* path, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
                              std::uint8_t refresh, std::int32_t offset);

// The page's lines without drawing them: the wrapping rule over the text in
// the current font, for a box of the given width and height.
struct TextPageLayout {
    std::vector<std::string> lines;
    std::int32_t next = 0;  // as DrawTextFilePage returns it
};
TextPageLayout LayOutTextPage(std::span<const std::uint8_t> text, int width, int height, std::int32_t offset);

// Frame 0 of "game data/graphics/" + name at the top-left of pane 5; nothing when missing.
void DrawBackgroundShape(const char* name);
