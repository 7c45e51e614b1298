/*
 * Paints the sheet pictures in code, from palette indexes on Canvas objects: button frames, flags,
 * backgrounds, panels, badges and mouse shapes. The button functions share ButtonFrame, which
 * fixes the meaning of the five states, and add a mark, a ground, text or a flag on top.
 * NamedPicture maps a name and a number to one of the single pictures, and ParseMark maps a word
 * to a mark, so that text can choose them. Later strokes cover earlier ones, so the order of
 * drawing within a function matters. Rectangles exclude their right and lower edges.
 */
#include "starter/builder/sheet_pictures.h"

#include <algorithm>
#include <vector>

namespace starter {

namespace {

// Centres the mark in the box and sizes it from the shorter side. On a 44 by 28 button the box is
// 40 by 24, so r is 8; the lower limit of 2 keeps marks visible in tiny boxes.
void DrawMark(Canvas& c, Mark mark, int x0, int y0, int x1, int y1, std::uint8_t ink)
{
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const int r = std::max(2, std::min(x1 - x0, y1 - y0) / 3);
    switch (mark) {
    case Mark::None: break;
    case Mark::Left: c.Polygon({{cx + r / 2, cy - r}, {cx + r / 2, cy + r}, {cx - r, cy}}, ink); break;
    case Mark::Right: c.Polygon({{cx - r / 2, cy - r}, {cx - r / 2, cy + r}, {cx + r, cy}}, ink); break;
    case Mark::Up: c.Polygon({{cx - r, cy + r / 2}, {cx + r, cy + r / 2}, {cx, cy - r}}, ink); break;
    case Mark::Down: c.Polygon({{cx - r, cy - r / 2}, {cx + r, cy - r / 2}, {cx, cy + r}}, ink); break;
    case Mark::Plus:
        // The extra 1 makes up for the excluded edge, so the bar reaches r pixels to both sides of
        // the centre.
        c.FillRect(cx - r, cy, cx + r + 1, cy + 1, ink);
        c.FillRect(cx, cy - r, cx + 1, cy + r + 1, ink);
        break;
    case Mark::Minus: c.FillRect(cx - r, cy, cx + r + 1, cy + 1, ink); break;
    case Mark::Number:
        // Two passes, one on each side of the centre, give two slightly slanted uprights and two
        // bars: a number sign.
        for (int d : {-r / 2, r / 2}) {
            c.Line(cx + d, cy - r, cx + d - 1, cy + r, ink);
            c.FillRect(cx - r, cy + d, cx + r + 1, cy + d + 1, ink);
        }
        break;
    case Mark::Cross:
        c.Line(cx - r, cy - r, cx + r, cy + r, ink);
        c.Line(cx - r, cy + r, cx + r, cy - r, ink);
        break;
    case Mark::Dot: c.Disc(cx, cy, r / 2 + 1, ink); break;
    }
}


} // namespace

// One state of a bevelled shape button: 0 normal, 1 highlighted, 2 pressed,
// 3 highlighted and pressed, 4 label.
Canvas ButtonFrame(int w, int h, int state, Mark mark)
{
    Canvas c(w, h);
    // State 3 counts as both pressed and lit, so the two flags are worked out separately.
    const bool pressed = state == 2 || state == 3;
    const bool lit = state == 1 || state == 3;
    if (state == 4) {
        c.FillRect(0, 0, w, h, 5);
        c.FrameRect(0, 0, w, h, 3);
    } else {
        c.Bevel(0, 0, w, h, pressed ? (lit ? 5 : 4) : (lit ? 7 : 6), pressed);
        if (lit) c.FrameRect(0, 0, w, h, 14);
    }
    // The order of the tests settles the overlap: a label goes first, then lit beats pressed, so
    // state 3 takes the lit ink. The mark itself does not shift when the button is pressed, unlike
    // the text of KeyButtonFrame.
    const std::uint8_t ink = state == 4 ? 3 : lit ? 14 : pressed ? 13 : 11;
    DrawMark(c, mark, 2, 2, w - 2, h - 2, ink);
    return c;
}

// Starts from a frame without a mark and draws the mark last, since the ground would otherwise
// cover it.
Canvas SwatchButtonFrame(int w, int h, int state, int ramp, int speck, Mark mark)
{
    Canvas c = ButtonFrame(w, h, state);
    // A label shows neither ground nor mark.
    if (state == 4) return c;
    // The ground a tool paints: its ramp's middle shades, sprinkled with the
    // second ramp, inside the bevel.
    const int inset = state == 2 || state == 3 ? 4 : 3;
    for (int y = inset; y < h - inset; ++y)
        for (int x = inset; x < w - inset; ++x) {
            const unsigned v = static_cast<unsigned>(x * 73856093 ^ y * 19349663) % 97u;
            // Shades 2 to 5 above the start of the ramp, which leaves out its first two entries.
            const int shade = 2 + static_cast<int>(v % 4);
            // v runs from 0 to 96, so the 18 values below 18 show the second ramp: v = 10 gives
            // speck + 1, while v = 50 gives ramp + 4. A negative speck turns the sprinkling off.
            c.Set(x, y, static_cast<std::uint8_t>(speck >= 0 && v < 18 ? speck + static_cast<int>(v % 3) : ramp + shade));
        }
    const bool lit = state == 1 || state == 3;
    DrawMark(c, mark, 2, 2, w - 2, h - 2, lit ? 14 : 11);
    return c;
}

namespace {

// A 3 x 5 pixel font: five rows of three bits each, the high bit leftmost.
struct TinyGlyph {
    char c;
    std::uint8_t rows[5];
};
// Letters are held as capitals; FindTinyGlyph folds lower case onto them.
constexpr TinyGlyph kTinyFont[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'?', {6, 1, 2, 0, 2}}, {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}}, {'@', {7, 5, 7, 4, 7}},
    {'^', {2, 5, 0, 0, 0}}, {'>', {4, 2, 1, 2, 4}}, {'<', {1, 2, 4, 2, 1}}, {'}', {6, 2, 1, 2, 6}},
    {'.', {0, 0, 0, 0, 2}}, {'!', {2, 2, 2, 0, 2}},
};

// Returns a pointer into the constant table, or null for a character without a glyph, such as a
// space.
const TinyGlyph* FindTinyGlyph(char c)
{
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const TinyGlyph& g : kTinyFont)
        if (g.c == c) return &g;
    return nullptr;
}

} // namespace

// Centres the text on the button, at double size. The text is not shortened, so a caller must
// allow 8 pixels a character, less 2, within w.
Canvas KeyButtonFrame(int w, int h, int state, const std::string& text)
{
    Canvas c = ButtonFrame(w, h, state);
    const bool pressed = state == 2 || state == 3;
    const bool lit = state == 1 || state == 3;
    const std::uint8_t ink = state == 4 ? 3 : lit ? 14 : pressed ? 13 : 11;
    constexpr int kScale = 2, kAdvance = 4 * kScale;
    // The gap after the last character is taken off again: three characters take 3 * 8 - 2 = 22
    // pixels and start at x 9 on a button 40 wide.
    const int width = static_cast<int>(text.size()) * kAdvance - kScale;
    // A pressed button moves its text one pixel right and down, so that it seems to sink.
    int x = (w - width) / 2 + (pressed ? 1 : 0);
    const int y = (h - 5 * kScale) / 2 + (pressed ? 1 : 0);
    for (char ch : text) {
        if (const TinyGlyph* g = FindTinyGlyph(ch)) {
            // The mask 4 >> col tests bits 4, 2 and 1 for the columns from left to right; a set
            // bit becomes a 2 by 2 block.
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g->rows[row] & (4 >> col))
                        c.FillRect(x + col * kScale, y + row * kScale, x + (col + 1) * kScale, y + (row + 1) * kScale, ink);
        }
        // Advances for unknown characters too, so they leave a gap and the centring still holds.
        x += kAdvance;
    }
    return c;
}

// 44 by 28, so that the nation grid's twelve columns 45 pixels apart do not overlap.
Canvas FlagButtonFrame(const FlagRow& flag, int state)
{
    Canvas c = ButtonFrame(44, 28, state);
    // Flag and outline move together by this offset when the button is pressed. The flag is 36 by
    // 20, with the outline just outside it.
    const int d = (state == 2 || state == 3) ? 1 : 0;
    DrawFlag(c, 4 + d, 4 + d, 40 + d, 24 + d, flag);
    c.FrameRect(3 + d, 3 + d, 41 + d, 25 + d, 1);
    return c;
}

Canvas SmallFlag(const FlagRow& flag)
{
    // Leaves one pixel on each side of the 22 by 14 flag for the outline.
    Canvas c(24, 16);
    DrawFlag(c, 1, 1, 23, 15, flag);
    c.FrameRect(0, 0, 24, 16, 1);
    return c;
}

namespace {

// The full-screen backgrounds: a riveted steel frame round a dark display.
Canvas LcdBackground(int variant)
{
    // Paints from back to front: striped plate, sunken displays, status slot, rivets. The variant
    // decides just where the displays stand.
    Canvas c(640, 480);
    c.Fill(74);
    for (int y = 0; y < 480; y += 4) c.FillRect(0, y, 640, y + 1, 73);
    c.Bevel(0, 0, 640, 480, 74, false);
    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    switch (variant) {
    case 0: boxes = {{30, 30, 610, 460}}; break;                                       // text pages
    // The menus' background serves screens whose texts and buttons stand
    // anywhere from x 22 to 618 and y 34 to 466 (the help page's text box
    // reaches x 430 and y 420, the purchase screen's buttons sit at x 230 to
    // 400, the opening menu's briefing at x 320): one display, so that no
    // screen's layout runs across a border.
    case 1: boxes = {{20, 30, 620, 470}}; break;  // menus
    case 2: boxes = {{20, 30, 430, 460}, {436, 30, 620, 460}}; break;                 // lists
    case 3: boxes = {{20, 30, 300, 460}, {310, 30, 620, 460}}; break;
    case 5: boxes = {{40, 30, 604, 272}, {30, 278, 218, 470}, {224, 246, 414, 470}, {422, 278, 612, 470}}; break;  // battle set-up
    // Variant 4 comes here from PrefPage; with no boxes the display loop does nothing, but the
    // status slot and the rivets are still drawn.
    default: break;  // a bare frame; the screen draws its own panels
    }
    // The coordinates are those of the dark display itself; its bevel lies 4 pixels further out,
    // so neighbouring boxes need room for both borders.
    for (const Box& b : boxes) {
        c.Bevel(b.x0 - 4, b.y0 - 4, b.x1 + 4, b.y1 + 4, 4, true);
        c.FillRect(b.x0, b.y0, b.x1, b.y1, 81);
        // A slightly different shade on every third row gives the look of screen lines.
        for (int y = b.y0 + 1; y < b.y1; y += 3) c.FillRect(b.x0, y, b.x1, y + 1, 80);
    }
    // The slot of the top status line the screens print into.
    c.Bevel(62, 1, 576, 23, 4, true);
    c.FillRect(64, 3, 574, 21, 0);
    // The rivets sit 8 pixels in from each corner: 639 - 8 = 631 and 479 - 8 = 471. The small disc
    // up and to the left is the highlight, so it follows the large one.
    for (int x : {8, 631})
        for (int y : {8, 471}) {
            c.Disc(x, y, 3, 3);
            c.Disc(x - 1, y - 1, 1, 8);
        }
    return c;
}

// The diagonals repeat every 16 pixels and 64 is a multiple of that, so they run on unbroken from
// tile to tile. The mask also works where x - y is negative: -16 & 15 is 0.
Canvas TiledBackground()
{
    Canvas c(64, 64);
    c.Fill(73);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (((x + y) & 15) == 0 || ((x - y) & 15) == 0) c.Set(x, y, 74);
    return c;
}

} // namespace

// The order of the shapes is relied on by frame number: arrow 0, gunsight 1, hourglass 2, hand 3,
// then the direction pointers 4 to 9. BuildPictures takes the first three for its cursor files, so
// new shapes belong at the end.
fmt::ShapeSheet MouseSheet()
{
    fmt::ShapeSheet sheet;
    Canvas arrow(16, 24);
    arrow.Polygon({{0, 0}, {0, 17}, {4, 13}, {8, 21}, {11, 20}, {7, 12}, {12, 12}}, 11);
    arrow.Line(0, 0, 0, 17, 1);
    arrow.Line(0, 0, 12, 12, 1);
    sheet.push_back(arrow.Take());
    Canvas sight(25, 25);
    // The origin is the middle pixel of the 25 by 25 shape, where the cross hairs would meet.
    sight.SetOrigin(12, 12);
    // 120 points, 3 degrees apart, make a ring of radius 10.
    for (int a = 0; a < 360; a += 3) {
        const double t = a * 3.14159265358979 / 180.0;
        sight.Set(12 + int(10 * __builtin_cos(t)), 12 + int(10 * __builtin_sin(t)), 14);
    }
    // The four arms stop short of the centre and leave pixels 9 to 15 open, so the target stays
    // visible.
    sight.FillRect(0, 12, 9, 13, 14);
    sight.FillRect(16, 12, 25, 13, 14);
    sight.FillRect(12, 0, 13, 9, 14);
    sight.FillRect(12, 16, 13, 25, 14);
    sheet.push_back(sight.Take());
    Canvas glass(15, 22);
    glass.SetOrigin(7, 11);
    glass.FillRect(0, 0, 15, 2, 3);
    glass.FillRect(0, 20, 15, 22, 3);
    // The two triangles touch at (7, 11), which is also the origin.
    glass.Polygon({{2, 2}, {12, 2}, {7, 11}}, 40);
    glass.Polygon({{7, 11}, {2, 19}, {12, 19}}, 40);
    sheet.push_back(glass.Take());
    Canvas hand(16, 20);
    hand.FillRect(5, 0, 8, 10, 11);
    hand.FillRect(3, 8, 14, 18, 11);
    hand.FrameRect(3, 8, 14, 18, 1);
    sheet.push_back(hand.Take());
    // The six directions, clockwise from the right.
    const int dx[6] = {10, 5, -5, -10, -5, 5}, dy[6] = {0, 9, 9, 0, -9, -9};
    // The offsets are of nearly equal length, 10 along the row and about 10.3 on the slants. As y
    // grows downwards, (5, 9) points to the lower right, the next step clockwise.
    for (int d = 0; d < 6; ++d) {
        Canvas c(23, 23);
        c.SetOrigin(11, 11);
        c.Line(11, 11, 11 + dx[d], 11 + dy[d], 14);
        c.Disc(11 + dx[d], 11 + dy[d], 2, 14);
        c.Disc(11, 11, 1, 11);
        sheet.push_back(c.Take());
    }
    return sheet;
}

namespace {

// Asks for a variant without displays and adds three panels of its own. Here the bevel gives the
// outer edge and the fill lies 4 pixels inside it, the reverse of the boxes in LcdBackground.
Canvas PrefPage()
{
    Canvas bg = LcdBackground(4);
    bg.Bevel(20, 30, 300, 330, 4, true);
    bg.FillRect(24, 34, 296, 326, 81);
    bg.Bevel(20, 335, 330, 470, 4, true);
    bg.FillRect(24, 339, 326, 466, 81);
    bg.Bevel(310, 30, 625, 400, 4, true);
    bg.FillRect(314, 34, 621, 396, 81);
    return bg;
}

Canvas Switch(bool on)
{
    Canvas sw(72, 30);
    sw.Bevel(0, 0, 72, 30, 5, true);
    sw.FillRect(8, 10, 64, 20, 1);
    // The knob is 20 wide, so it covers 8 to 28 or 44 to 64 and ends flush with the slot either
    // way.
    const int knob = on ? 44 : 8;
    sw.Bevel(knob, 5, knob + 20, 25, 7, false);
    sw.Disc(62, 6, 3, on ? 20 : 3);
    return sw;
}

Canvas ValueBox()
{
    Canvas box(50, 24);
    box.Bevel(0, 0, 50, 24, 1, true);
    return box;
}

// Minus and plus fill the two ends, with four bars between them from x 20 to 42. A level of 0 or
// less lights none of the bars, 4 or more lights them all.
Canvas Level(int level)
{
    Canvas c(64, 20);
    c.Bevel(0, 0, 64, 20, 5, false);
    DrawMark(c, Mark::Minus, 2, 2, 18, 18, 11);
    DrawMark(c, Mark::Plus, 46, 2, 62, 18, 11);
    for (int i = 0; i < 4; ++i) c.FillRect(20 + i * 6, 5, 24 + i * 6, 15, i < level ? 20 : 2);
    return c;
}

// An experience badge of the unit information screen: one to four chevrons.
Canvas RankBadge(int rank)
{
    Canvas c(24, 18);
    // The count is rank + 1: rank 0 has one chevron and rank 3 four. The second pair of lines, a
    // pixel lower in another colour, thickens each chevron.
    for (int i = 0; i <= rank && i < 4; ++i) {
        const int y = 2 + i * 4;
        c.Line(2, y, 12, y + 3, 14);
        c.Line(12, y + 3, 22, y, 14);
        c.Line(2, y + 1, 12, y + 4, 43);
        c.Line(12, y + 4, 22, y + 1, 43);
    }
    return c;
}

// Kill marks: 0 one kill (a tick), 1 ten kills (a crossed square), 2 a hundred (a star).
Canvas KillMark(int kind)
{
    // The tick has a smaller canvas than the other two marks, so callers should take the size from
    // the result.
    if (kind == 0) {
        Canvas c(5, 8);
        c.FillRect(1, 0, 4, 8, 15);
        return c;
    }
    Canvas c(10, 10);
    if (kind == 1) {
        c.FrameRect(0, 0, 10, 10, 11);
        c.Line(1, 1, 8, 8, 11);
        c.Line(8, 1, 1, 8, 11);
        return c;
    }
    c.Polygon({{5, 0}, {6, 3}, {9, 3}, {7, 5}, {8, 9}, {5, 7}, {2, 9}, {3, 5}, {0, 3}, {4, 3}}, 14);
    return c;
}

// The five mission pairs of the battle set-up, the chosen one lit: an arrow
// shows who attacks (left side 0, right side 1), two arrows a meeting.
Canvas MissionPairs(int chosen)
{
    Canvas c(171, 31);
    // The cells differ in width, from 32 to 36 pixels, so their borders are listed and not
    // computed.
    const int edges[6] = {0, 35, 69, 103, 139, 171};
    for (int i = 0; i < 5; ++i) {
        const int x0 = edges[i], x1 = edges[i + 1];
        c.Bevel(x0, 0, x1, 31, i == chosen ? 20 : 5, i == chosen);
        const int mid = (x0 + x1) / 2;
        const std::uint8_t ink = i == chosen ? 14 : 11;
        // The outer two cells have longer arrows than their neighbours. In cell 4 the middle is
        // 155, so the shaft runs from 143 to 163 and the tip is at 169, inside the edge at 171.
        const int reach = (i == 0 || i == 4) ? 12 : 7;
        // The middle cell has two heads facing each other; cells before it point left, cells after
        // it right.
        if (i == 2) {
            c.Polygon({{x0 + 4, 10}, {mid - 2, 15}, {x0 + 4, 20}}, ink);
            c.Polygon({{x1 - 4, 10}, {mid + 2, 15}, {x1 - 4, 20}}, ink);
        } else if (i > 2) {
            c.FillRect(mid - reach, 13, mid + reach - 4, 17, ink);
            c.Polygon({{mid + reach - 4, 9}, {mid + reach + 2, 15}, {mid + reach - 4, 21}}, ink);
        } else {
            c.FillRect(mid - reach + 4, 13, mid + reach, 17, ink);
            c.Polygon({{mid - reach + 4, 9}, {mid - reach - 2, 15}, {mid - reach + 4, 21}}, ink);
        }
    }
    return c;
}

// The boxes of the battle set-up: 0 the visibility value, 1 and 2 the
// selected and the other player's flag, 3 a long value strip.
Canvas SetupBox(int kind)
{
    switch (kind) {
    case 0: {
        Canvas c(30, 20);
        c.Bevel(0, 0, 30, 20, 1, true);
        return c;
    }
    // The two flag boxes share a size; the selected player's differs by its brighter fill and
    // outline.
    case 1:
    case 2: {
        Canvas c(50, 38);
        c.Bevel(0, 0, 50, 38, kind == 1 ? 20 : 4, true);
        c.FrameRect(0, 0, 50, 38, kind == 1 ? 14 : 3);
        return c;
    }
    default: {
        Canvas c(106, 24);
        c.Bevel(0, 0, 106, 24, 1, true);
        return c;
    }
    }
}

Canvas PicturePanel()
{
    Canvas picture(420, 380);
    picture.Bevel(0, 0, 420, 380, 4, true);
    picture.FillRect(4, 4, 416, 376, 72);
    // The multipliers and remainders scatter the discs the same way on each run. Centres stay
    // within x 60 to 359 and y 60 to 319 and radii go up to 30, so no disc touches the border.
    for (int i = 0; i < 12; ++i) picture.Disc(60 + (i * 97) % 300, 60 + (i * 61) % 260, 12 + i % 4 * 6, static_cast<std::uint8_t>(16 + i % 8));
    return picture;
}

// The computer is drawn as a monitor with a keyboard below, the human as a head and shoulders.
Canvas Player(bool computer)
{
    Canvas c(70, 28);
    c.Bevel(0, 0, 70, 28, computer ? 5 : 6, false);
    if (computer) {
        c.FillRect(22, 6, 48, 20, 1);
        c.FillRect(24, 8, 46, 18, 13);
        c.FillRect(18, 21, 52, 24, 3);
    } else {
        c.Disc(35, 10, 5, 11);
        c.FillRect(26, 16, 45, 25, 11);
    }
    return c;
}

// The battle screens' frame on a 640 x 480 screen: the side panel, the
// message bar and the status line, with the map area left transparent so the
// map shows through. The frames differ in the tint of the side panel.
Canvas BattleScreenFrame(int variant)
{
    Canvas c(640, 480);
    // The remainder keeps the tint within four neighbouring colours, so variant 4 looks like
    // variant 0.
    const std::uint8_t panel = std::uint8_t(73 + variant % 4);
    // The panel goes down first, as the minimap's border and field are painted over its lower
    // part. The map area, x 0 to 533 and y 18 to 437, is not drawn on at all.
    c.Bevel(534, 0, 640, 480, panel, false);
    for (int y = 6; y < 474; y += 4) c.FillRect(540, y, 634, y + 1, std::uint8_t(panel - 1));
    c.Bevel(536, 397, 640, 480, 4, true);  // round the minimap
    c.FillRect(538, 399, 638, 479, 0);
    c.Bevel(0, 438, 534, 480, 4, true);     // the message bar
    c.FillRect(3, 441, 531, 477, 0);
    c.Bevel(0, 0, 534, 18, 4, true);        // the status line
    c.FillRect(1, 2, 533, 16, 0);
    return c;
}

} // namespace

// Returns false for an unknown name and for a number outside a checked range, because a failed
// range test falls through to the last branch; out is then left as it was. Names that take no
// number ignore n.
bool NamedPicture(const std::string& name, int n, Canvas& out)
{
    if (name == "lcd") out = LcdBackground(n);
    else if (name == "prefpage") out = PrefPage();
    else if (name == "panel") out = PicturePanel();
    else if (name == "human") out = Player(false);
    else if (name == "computer") out = Player(true);
    else if (name == "switch") out = Switch(n != 0);
    else if (name == "valuebox") out = ValueBox();
    else if (name == "level") out = Level(n);
    else if (name == "screen") out = BattleScreenFrame(n);
    else if (name == "rank" && n >= 0 && n <= 3) out = RankBadge(n);
    else if (name == "killmark" && n >= 0 && n <= 2) out = KillMark(n);
    else if (name == "tile") out = TiledBackground();
    else if (name == "mission" && n >= 0 && n <= 4) out = MissionPairs(n);
    else if (name == "setupbox" && n >= 0 && n <= 3) out = SetupBox(n);
    else if (name == "strip" && n > 0 && n <= 640) {
        // A separator two pixels high: one light row above one dark row, n pixels long.
        out = Canvas(n, 2);
        out.FillRect(0, 0, n, 1, 7);
        out.FillRect(0, 1, n, 2, 3);
    }
    else return false;
    return true;
}

// The word must match exactly, in lower case. On false the mark keeps its old value, and there is
// no word for Mark::None.
bool ParseMark(const std::string& word, Mark& mark)
{
    static const std::pair<const char*, Mark> marks[] = {
        {"left", Mark::Left}, {"right", Mark::Right}, {"up", Mark::Up},         {"down", Mark::Down},
        {"plus", Mark::Plus}, {"minus", Mark::Minus}, {"number", Mark::Number}, {"cross", Mark::Cross},
        {"dot", Mark::Dot},
    };
    for (const auto& [text, m] : marks)
        if (word == text) return mark = m, true;
    return false;
}

} // namespace starter
