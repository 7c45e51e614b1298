// The MAP EDIT screen's buttons by page and climate: what each place holds
// in summer, early summer, December and deep winter, the desert and the jungle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/editor/generator_state.h"
#include "game/data/records/records_tables.h"

#include "game/screens/editor/map_editor.h"

#include "tests/common/battle_test.h"

namespace {

// Climate sets the season, month, theme and jungle switch, and MapEditButtons then returns the
// list of buttons for one page. Expect compares chosen places of that list by their x and y, while
// At fetches a single button for its label, help text or sheet. The list reflects the climate at
// the time of the call, so Climate has to come before it.
class MapEditButtonsTest : public BattleTest {
protected:
    // The theme is 2 for everything but the jungle, the desert of season 0 included, so the desert
    // buttons in these tests follow from the season and not from the theme.
    static void Climate(int season, int month, int jungle = 0)
    {
        ScenarioState.Season = static_cast<std::uint8_t>(season);
        ScenarioState.Month = static_cast<std::uint8_t>(month);
        ScenarioState.Theme = jungle ? 3 : 2;
        JungleMap = static_cast<std::uint8_t>(jungle);
    }
    // The pointer goes into v, so the vector must outlive it; the tests keep such a list in a
    // named variable.
    static const MapEditButton* At(const std::vector<MapEditButton>& v, int x, int y)
    {
        for (const MapEditButton& b : v)
            if (b.x == x && b.y == y) return &b;
        return nullptr;
    }
};

struct Place {
    int x, y;
    std::int16_t id, frame, tool;
};

void Expect(const std::vector<MapEditButton>& v, const std::vector<Place>& places, const std::string& where)
{
    for (const Place& p : places) {
        const MapEditButton* b = nullptr;
        for (const MapEditButton& c : v)
            if (c.x == p.x && c.y == p.y) b = &c;
        // A missing place ends this function but not the calling test, which goes on to its next
        // climate. Buttons that no entry names are not looked at.
        ASSERT_NE(b, nullptr) << where << " " << p.x << "," << p.y;
        EXPECT_EQ(b->id, p.id) << where << " " << p.x << "," << p.y;
        EXPECT_EQ(b->frame, p.frame) << where << " id " << p.id;
        EXPECT_EQ(b->tool, p.tool) << where << " id " << p.id;
    }
}

TEST_F(MapEditButtonsTest, DeepWinterOffersFrozenStreamAndThickIce)
{
    Climate(2, 1);
    Expect(MapEditButtons(0, 5),
           {{4, 50, 7, 946, 7}, {36, 50, 65, 961, 65}, {68, 50, 72, 986, 11}, {4, 140, 75, 1016, 16},
            {36, 140, 74, 1011, 74}, {4, 170, 63, 956, 63}, {36, 170, 303, 195, 50}, {68, 170, 302, 190, 49},
            {68, 230, 73, 1006, 73}},
           "January");
    // The season is still 2, but the month decides: at 36, 140 January has id 74 and December 12,
    // while 36, 50 holds 65 in both and 8 in May.
    Climate(2, 12);
    const auto december = MapEditButtons(0, 5);
    Expect(december, {{4, 140, 16, 345, 16}, {36, 140, 12, 350, 12}, {36, 50, 65, 961, 65}}, "December");
    EXPECT_STREQ(At(december, 36, 140)->help, "Make a Water Hex [W]\n");
    Climate(2, 5);
    Expect(MapEditButtons(0, 5), {{4, 170, 64, 185, 64}, {36, 50, 8, 320, 8}}, "May");
}

TEST_F(MapEditButtonsTest, SummerDesertAndJungle)
{
    Climate(1, 6);
    Expect(MapEditButtons(0, 5),
           {{4, 50, 7, 315, 7}, {68, 50, 70, 325, 11}, {4, 170, 22, 360, 22}, {36, 170, 28, 365, 28},
            {68, 170, 19, 370, 19}, {68, 230, 62, 951, 62}, {68, 140, 13, 355, 13}, {4, 320, 121, 665, -1}},
           "June");
    // The early month changes the picture alone: at 4, 50 id and tool stay 7 while the frame goes
    // from June's 315 to 996.
    Climate(1, 2);
    Expect(MapEditButtons(0, 5), {{4, 50, 7, 996, 7}, {68, 170, 19, 1001, 19}}, "early summer");
    Climate(0, 6);
    Expect(MapEditButtons(0, 5),
           {{4, 50, 7, 420, 7}, {68, 50, 71, 981, 11}, {4, 170, 67, 971, 67}, {36, 170, 57, 936, 57},
            {68, 170, 58, 941, 58}, {68, 230, 76, 1021, 76}},
           "desert");
    Expect(MapEditButtons(1, 5), {{4, 170, 68, 976, 68}, {4, 50, 77, 420, 77}}, "desert page 1");
    Climate(1, 6, 1);
    Expect(MapEditButtons(0, 5),
           {{36, 50, 66, 966, 66}, {68, 140, 13, 655, 13}, {68, 230, 304, 880, 51}, {4, 320, 121, 660, -1}},
           "jungle");
}

TEST_F(MapEditButtonsTest, PageOneHoldsTheLinesAndTheWholeMapActions)
{
    Climate(1, 6);
    // Passing 9 lets the label check below tell the level handed in from the 5 used in the other
    // calls.
    const auto page1 = MapEditButtons(1, 9);
    Expect(page1,
           {{68, 50, 69, 991, 69}, {4, 140, 308, 560, 55}, {36, 140, 309, 565, 56}, {4, 230, 310, 575, 59},
            {36, 230, 311, 570, 61}, {68, 230, 21, 405, -1}, {36, 260, 20, 410, -1}, {68, 290, 23, 390, -1},
            {36, 320, 312, 1026, -1}, {68, 320, 313, 720, -1}},
           "page 1");
    EXPECT_STREQ(At(page1, 36, 110)->label, "9") << "the top hill button shows its level";
    for (int page : {0, 1}) {
        const auto v = MapEditButtons(page, 5);
        Expect(v, {{4, 350, 33, 445, -1}, {36, 350, 26, 440, -1}, {68, 350, 300, 850, -1}}, "both pages");
        ASSERT_NE(At(v, 25, 380), nullptr);
        EXPECT_TRUE(At(v, 25, 380)->menuSheet);
        EXPECT_EQ(v.size(), 37u) << "36 places of the three columns and the Help button";
    }
}

} // namespace
