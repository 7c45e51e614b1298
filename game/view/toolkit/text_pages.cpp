/*
 * Breaks a text into lines by glyph width and draws them through PrintCentred into the picture
 * pane; background shapes go to the whole-screen pane. LayOutTextPage calls BuildLine for each row
 * and hands the position where one line ended to the next. DrawTextFilePage reads the whole file
 * on every call and returns the offset to pass in for the following page. Wrapping measures the
 * current font, so the same font must stay selected across the pages of one text.
 */
#include "game/view/toolkit/text_pages.h"

#include <string>

#include "formats/shp.h"

#include "platform/draw_glyphs.h"
#include "platform/draw_shapes.h"

#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

namespace {

struct LineResult {
    std::string text;
    std::size_t position;
};

// Takes one line from position on and returns it with the position where the next starts. The
// width is tested before a glyph is added, so the last one may cross maxWidth: at 96 of 100 an 8
// pixel glyph still goes in, giving 104, and the loop then stops.
LineResult BuildLine(std::span<const std::uint8_t> text, std::size_t position, int maxWidth)
{
    const fmt::Font& font = CurrentFont();
    std::string line;
    int width = 0;
    bool afterBlank = false, sawBlank = false, wordAfterBlank = false, starred = false;
    std::size_t wordStart = 0, wordLength = 0;
    char previous = 0;
    while (position < text.size() && width < maxWidth) {
        const char c = static_cast<char>(text[position]);
        // A star is a forced line end: it is consumed but not shown, and the word before it stays.
        // A star at the start of a line gives an empty line.
        if (c == '*') {
            ++position;
            starred = true;
            break;
        }
        if (static_cast<std::uint8_t>(c) > ' ') {
            char shown = c;
            // An underscore prints as a blank but never breaks the line, and keeps its own width.
            // previous holds the raw character, so "..." becomes one dot and two blanks, all part
            // of the same word.
            if (c == '_' || (c == '.' && previous == '.')) shown = ' ';
            if (afterBlank) {
                wordStart = position;
                wordLength = line.size();
                wordAfterBlank = true;
                afterBlank = false;
            }
            line += shown;
            width += plat::GlyphWidth(font, static_cast<std::uint8_t>(c == '_' ? '_' : shown));
            previous = c;
        } else if (!line.empty() && !afterBlank) {
            // Spaces, line ends and other control bytes all count as blanks; a run of them gives
            // one space, and those at the start of a line vanish.
            line += ' ';
            width += plat::GlyphWidth(font, ' ');
            afterBlank = sawBlank = true;
            previous = ' ';
        }
        ++position;
    }
    // Only a line that stopped for width has an unfinished word: the last
    // word of a text without a final line end stays on its line.
    const bool stoppedForWidth = !starred && position < text.size();
    // Takes the unfinished word back to the next line. For "one two" cut inside "two", both
    // wordLength and wordStart are 4, so the line keeps "one " and the next begins at the "t". A
    // line with no earlier blank is split inside the word.
    if (stoppedForWidth && sawBlank && wordAfterBlank && !afterBlank) {
        line.resize(wordLength);
        position = wordStart;
    }
    return {line, position};
}

} // namespace

TextPageLayout LayOutTextPage(std::span<const std::uint8_t> text, int width, int height, std::int32_t offset)
{
    TextPageLayout page;
    const int h = CurrentFont().lineHeight;
    std::size_t position = offset > 0 ? static_cast<std::size_t>(offset) : 0;
    // A row takes the line height plus one pixel and must end above the box's bottom: with a line
    // height of 10 and a height of 32, rows at 0 and 11 fit, but 22 + 10 is not below 32.
    for (int y = 0; position < text.size() && y + h < height; y += h + 1) {
        const LineResult line = BuildLine(text, position, width);
        // A box narrower than a glyph takes nothing; stop rather than loop.
        if (line.position == position) break;
        page.lines.push_back(line.text);
        position = line.position;
    }
    page.next = position >= text.size() ? kTextFinished : static_cast<std::int32_t>(position);
    return page;
}

std::int32_t DrawTextFilePage(const char* path, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
                              std::uint8_t refresh, std::int32_t offset)
{
    std::int64_t size = 0;
    void* block = path != nullptr ? ReadFileToPool(path, nullptr, &size) : nullptr;
    if (block == nullptr) return -1;
    // PrintCentred draws in CurrentPane, so the pane is switched for the page and put back before
    // returning.
    const std::int32_t savedPane = CurrentPane;
    DefinePane(kPanePicture, x0, y0, x1 + 1, y1 + 1);
    CurrentPane = kPanePicture;
    const std::span<const std::uint8_t> text(static_cast<const std::uint8_t*>(block), static_cast<std::size_t>(size));
    const TextPageLayout page = LayOutTextPage(text, x1 - x0 + 1, y1 - y0, offset);
    const int h = TextLineHeight();
    int y = 0;
    for (const std::string& line : page.lines) {
        // The x0 of -1 puts the text at x 1 instead of centring it. The "%s" keeps percent signs
        // in the file from being read as formats.
        PrintCentred(-1, static_cast<std::int16_t>(y), 0, static_cast<std::int16_t>(y + h - 1), "%s", line.c_str());
        y += h + 1;
    }
    if (refresh) PumpAndRefreshPane(kPanePicture);
    CurrentPane = savedPane;
    PoolFree(block);
    return page.next;
}

void DrawBackgroundShape(const char* name)
{
    if (name == nullptr) return;
    std::int64_t bytes = 0;
    void* file = LoadGraphicsShape(name, &bytes);
    if (file == nullptr) return;
    fmt::ShapeSheet sheet;
    std::string error;
    // A sheet that does not decode is skipped without a message, and the file block is freed
    // either way.
    if (fmt::DecodeShpSheet({static_cast<const std::uint8_t*>(file), static_cast<std::size_t>(bytes)}, sheet, error))
        plat::DrawShape(gPanes[kPaneWholeScreen], sheet, 0, 0, 0);
    PoolFree(file);
}
