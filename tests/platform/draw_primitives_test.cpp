/*
 * Checks drawing into 8-bit buffers through panes, which are rectangles of a buffer with
 * coordinates of their own. Most tests draw something and compare the result with text made by
 * Picture, one character for each pixel. What reaches past a pane must be cut off without changing
 * the pixels that remain. Copies between panes are checked for offsets, transparency, clipping and
 * overlap.
 */
#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

namespace {

using namespace plat;

// The buffer as rows of characters: '.' for 0, else the colour's digit.
std::string Picture(const Buffer& b)
{
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const int c = b.Row(y)[x];
            // Values from 10 on become letters, so 12 shows as c and each pixel keeps one
            // character.
            s += c == 0 ? '.' : static_cast<char>(c < 10 ? '0' + c : 'a' + c - 10);
        }
        s += '\n';
    }
    return s;
}

TEST(Panes, AreCutToTheirBufferAndDrawInTheirOwnCoordinates)
{
    Buffer b(6, 4);
    // The arguments are left, top, right and bottom, with the last two exclusive. Cut to the 6 x 4
    // buffer this leaves a 2 x 2 pane, whose pixel (1, 1) is (5, 3) in the buffer.
    const Pane p = MakePane(b, 4, 2, 20, 20);
    EXPECT_EQ(p.rect, (Rect{4, 2, 6, 4}));
    SetPixel(p, 0, 0, 1);
    SetPixel(p, 1, 1, 2);
    SetPixel(p, 2, 0, 3);   // outside the pane's width
    SetPixel(p, -1, 0, 3);  // left of the pane
    EXPECT_EQ(Picture(b), "......\n......\n....1.\n.....2\n");
    EXPECT_EQ(GetPixel(p, 1, 1), 2);
    // Outside a pane the answer is -1, which no 8-bit colour can be.
    EXPECT_EQ(GetPixel(p, 2, 1), -1);
    EXPECT_EQ(GetPixel(Pane{}, 0, 0), -1);
    SetPixel(Pane{}, 0, 0, 1);  // the null pane ignores drawing
}

TEST(Panes, FillStaysInsideThePane)
{
    Buffer b(5, 3);
    FillPane(MakePane(b, 1, 1, 4, 3), 7);
    // Of this rectangle only the pixel (0, 0) lies in the buffer.
    FillRect(WholePane(b), Rect{-3, -3, 1, 1}, 2);
    EXPECT_EQ(Picture(b), "2....\n.777.\n.777.\n");
}

TEST(Lines, AreClippedAtThePaneEdgesWithoutMovingTheirPixels)
{
    Buffer whole(8, 8), clipped(8, 8);
    DrawLine(WholePane(whole), -3, 1, 9, 6, 5);
    DrawLine(MakePane(clipped, 0, 0, 8, 8), -3, 1, 9, 6, 5);
    EXPECT_EQ(Picture(whole), Picture(clipped));
    // A pane in the middle shows exactly the part of the same line inside it.
    Buffer inner(8, 8);
    const Pane p = MakePane(inner, 2, 2, 6, 6);
    // The pane begins at (2, 2), so these ends are (-3, 1) and (9, 6) in the buffer, the same line
    // as above. Starting afresh from the clipped end could round the steps differently and shift
    // pixels.
    DrawLine(p, -5, -1, 7, 4, 5);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(inner.Row(y)[x], inside ? whole.Row(y)[x] : 0) << x << "," << y;
        }
}

TEST(Lines, DrawBothEndsAndSurviveHugeCoordinates)
{
    Buffer b(4, 3);
    DrawLine(WholePane(b), 0, 0, 3, 0, 1);
    // Both ends are the same point, which still draws one pixel.
    DrawLine(WholePane(b), 2, 2, 2, 2, 2);
    EXPECT_EQ(Picture(b), "1111\n....\n..2.\n");
    Buffer c(10, 10);
    // The length of 4,000,000,000 does not fit in a 32-bit int, so the differences need a wider
    // type.
    DrawLine(WholePane(c), -2000000000, 5, 2000000000, 5, 3);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(c.Row(5)[x], 3);
}

TEST(Ellipses, AreSymmetricOutlinesAndClipped)
{
    Buffer b(9, 7);
    // Radii 4 and 3 around (4, 3) just fill 2 * 4 + 1 by 2 * 3 + 1 pixels, so the outline touches
    // all four edges.
    DrawEllipse(WholePane(b), 4, 3, 4, 3, 1);
    const std::string pic = Picture(b);
    EXPECT_EQ(b.Row(0)[4], 1);
    EXPECT_EQ(b.Row(6)[4], 1);
    EXPECT_EQ(b.Row(3)[0], 1);
    EXPECT_EQ(b.Row(3)[8], 1);
    EXPECT_EQ(b.Row(3)[4], 0);  // an outline, not a disc
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(b.Row(y)[x], b.Row(y)[8 - x]);
            EXPECT_EQ(b.Row(y)[x], b.Row(6 - y)[x]);
        }
    Buffer small(3, 3);
    DrawEllipse(WholePane(small), 1, 1, 50, 50, 1);  // entirely around the pane
    DrawEllipse(WholePane(small), 1, 1, 0, 1, 2);    // flat: a line
    EXPECT_EQ(Picture(small), ".2.\n.2.\n.2.\n");
}

TEST(PaneCopy, CopiesFromTheOffsetWithTransparencyAndClipping)
{
    Buffer src(3, 2), dst(4, 3);
    const Pane s = WholePane(src);
    SetPixel(s, 0, 0, 1);
    SetPixel(s, 1, 0, 2);
    SetPixel(s, 2, 0, 3);
    SetPixel(s, 0, 1, 4);
    SetPixel(s, 1, 1, 0);
    SetPixel(s, 2, 1, 6);
    FillPane(WholePane(dst), 9);
    // Only the left two source columns fit at column 2. The source 0 is copied like any other
    // colour and shows as a dot.
    CopyPane(s, 0, 0, WholePane(dst), 2, 1, kNoTransparency);
    EXPECT_EQ(Picture(dst), "9999\n9912\n994.\n");
    FillPane(WholePane(dst), 9);
    // The rows read 2 3 and 0 6 from column 1 on; the 0 leaves the 9 below it standing.
    CopyPane(s, 1, 0, WholePane(dst), 0, 0, 0);  // from column 1 on, 0 transparent
    EXPECT_EQ(Picture(dst), "2399\n9699\n9999\n");
    FillPane(WholePane(dst), 9);
    // Moved two left and one up, only the source pixel (2, 1), a 6, is still inside.
    CopyPane(s, 0, 0, WholePane(dst), -2, -1, kNoTransparency);
    EXPECT_EQ(Picture(dst), "6999\n9999\n9999\n");
}

TEST(PaneCopy, OverlappingPanesOnOneBufferCopyAsIfThroughATemporary)
{
    Buffer b(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) b.Row(y)[x] = static_cast<std::uint8_t>(1 + (x + y * 5) % 9);
    Buffer expected = b;
    const Pane all = WholePane(b);
    // Source and target share four pixels. A plain copy from the top left would put 1 into (1, 1)
    // and then read it again for (2, 2), where the old value 7 belongs.
    CopyPane(MakePane(b, 0, 0, 3, 3), 0, 0, all, 1, 1, kNoTransparency);
    // The values come from the formula again, because b has already been changed by the copy.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) expected.Row(y + 1)[x + 1] = static_cast<std::uint8_t>(1 + (x + y * 5) % 9);
    EXPECT_EQ(Picture(b), Picture(expected));
}

} // namespace
