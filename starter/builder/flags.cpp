/*
 * Reads the flag list and paints flags into canvas rectangles. LoadFlags turns each source line
 * into one FlagRow, and DrawFlag picks a pattern by the row's style word. That word is not checked
 * on loading, so "h" and any unknown style end in the last branch as three horizontal bands.
 */
#include "starter/builder/flags.h"

#include <sstream>

#include "starter/builder/text_source.h"

namespace starter {

bool LoadFlags(const std::string& path, std::vector<FlagRow>& out, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadSourceLines(path, lines, error)) return false;
    out.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        FlagRow row;
        int c[3] = {0, 0, 0};
        in >> row.nation >> row.buttonFrame >> row.smallFrame >> row.style >> c[0] >> c[1] >> c[2];
        // A line with fewer than seven readable fields or a frame outside 0 to 5000 stops the
        // load; out then holds the rows before it.
        if (!in || row.buttonFrame < 0 || row.smallFrame < 0 || row.buttonFrame > 5000 || row.smallFrame > 5000) {
            error = path + ": bad flag line " + std::to_string(i + 1);
            return false;
        }
        for (int k = 0; k < 3; ++k) row.colours[k] = std::uint8_t(c[k]);
        out.push_back(row);
    }
    return true;
}

void DrawFlag(Canvas& c, int x0, int y0, int x1, int y1, const FlagRow& f)
{
    const int w = x1 - x0, h = y1 - y0;
    if (f.style == "v") {
        // Each band ends where the next begins, so rounding leaves no gap: a width of 22 splits at
        // 0, 7, 14 and 22.
        for (int i = 0; i < 3; ++i) c.FillRect(x0 + w * i / 3, y0, x0 + w * (i + 1) / 3, y1, f.colours[i]);
    } else if (f.style == "cross") {
        c.FillRect(x0, y0, x1, y1, f.colours[0]);
        c.FillRect(x0 + w * 2 / 5, y0, x0 + w * 3 / 5, y1, f.colours[1]);
        c.FillRect(x0, y0 + h * 2 / 5, x1, y0 + h * 3 / 5, f.colours[1]);
        // The added pixel keeps the inner cross from vanishing: at width 3 both fractions round to
        // 1.
        c.FillRect(x0 + w * 9 / 20, y0, x0 + w * 11 / 20 + 1, y1, f.colours[2]);
        c.FillRect(x0, y0 + h * 9 / 20, x1, y0 + h * 11 / 20 + 1, f.colours[2]);
    } else if (f.style == "canton") {
        c.FillRect(x0, y0, x1, y1, f.colours[0]);
        c.FillRect(x0 + w / 10, y0 + h / 8, x0 + w / 10 + std::max(2, w / 6), y0 + h / 8 + std::max(2, h / 5),
                   f.colours[1]);
    } else if (f.style == "stripes") {
        for (int i = 0; i < 7; ++i)
            c.FillRect(x0, y0 + h * i / 7, x1, y0 + h * (i + 1) / 7, f.colours[i % 2 ? 1 : 0]);
        // Four sevenths of the height ends the corner block on a stripe edge.
        c.FillRect(x0, y0, x0 + w * 2 / 5, y0 + h * 4 / 7, f.colours[2]);
    } else {
        for (int i = 0; i < 3; ++i) c.FillRect(x0, y0 + h * i / 3, x1, y0 + h * (i + 1) / 3, f.colours[i]);
    }
}

} // namespace starter
