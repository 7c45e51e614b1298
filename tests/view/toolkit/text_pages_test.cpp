// The wrapping rule of text file pages, in the made-up font (6 pixels a
// character, lines of 10, one pixel between lines).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/view/toolkit/text_pages.h"

#include "tests/common/screen_fixture.h"

namespace {

struct PageCase {
    const char* name;
    std::string text;
    int width, height;
    std::int32_t offset;
    std::vector<std::string> lines;
    std::int32_t next;
};

class TextPages : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override { screen_test::InstallMadeUpFonts(); }
};

TEST_P(TextPages, WrapsAsTheGameDoes)
{
    const PageCase& c = GetParam();
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size());
    const TextPageLayout page = LayOutTextPage(bytes, c.width, c.height, c.offset);
    EXPECT_EQ(page.lines, c.lines);
    EXPECT_EQ(page.next, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextPages,
    ::testing::Values(
        PageCase{"StarBreaksTheLine", "ab*cd", 200, 100, 0, {"ab", "cd"}, kTextFinished},
        PageCase{"BlanksCollapse", "one  two\n", 200, 100, 0, {"one two "}, kTextFinished},
        PageCase{"DoubleStopBecomesABlank", "end..next\n", 200, 100, 0, {"end. next "}, kTextFinished},
        PageCase{"UnderscoreIsABlank", "a_b\n", 200, 100, 0, {"a b "}, kTextFinished},
        PageCase{"LastWordWithoutLineEndStaysOnItsLine", "aa bb", 200, 100, 0, {"aa bb"}, kTextFinished},
        // The last line of a page, stopped for width, still moves its unfinished word on.
        PageCase{"AnUnfinishedWordAtTheBoxEdgeMovesOn", "aa bbbb", 31, 100, 0, {"aa ", "bbbb"}, kTextFinished},
        PageCase{"TheLastWordOfAFullPageIsNotPushedOff", "a*bb cc", 100, 12, 2, {"bb cc"}, kTextFinished},
        // 6 pixels a character: "aaaa bbbb" needs 54 of a 31-pixel line.
        PageCase{"AWordThatDoesNotFitStartsTheNextLine", "aaaa bbbb\n", 31, 100, 0, {"aaaa ", "bbbb "},
                 kTextFinished},
        PageCase{"ALineWithoutBlanksIsCutWhereItGot", "abcdefghij\n", 13, 100, 0, {"abc", "def", "ghi", "j "},
                 kTextFinished},
        // Two lines of 10 and their gap fit below 23; the third starts the next page.
        PageCase{"APageEndsWhereTheBoxDoes", "a*b*c*d", 100, 23, 0, {"a", "b"}, 4},
        PageCase{"TheNextPageStartsAtTheOffset", "a*b*c*d", 100, 23, 4, {"c", "d"}, kTextFinished},
        PageCase{"ABoxLowerThanALineShowsNothing", "abc", 100, 10, 1, {}, 1},
        PageCase{"AnOffsetAtTheEndShowsNothing", "abc", 100, 100, 3, {}, kTextFinished},
        PageCase{"ABoxNarrowerThanAGlyphStops", "abc", 0, 100, 0, {}, 0}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
