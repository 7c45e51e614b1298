// The unit-type data pages of the encyclopaedia and the purchase screens, for
// entries written straight into the OB file image.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/ob_layout.h"

#include "game/data/ob/ob_image.h"

#include "game/rules/units/unit_costs.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_data_pages.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

// Draws the data page of one made-up unit type and checks the texts it prints. SetUp empties the
// OB file image and installs a hook that copies each text into gPrinted; a test then writes fields
// with Put, calls Draw and searches the records with Has or After. Fields stay in the image from
// one Draw to the next, so a test rewrites just those that differ.
struct Printed {
    int x, ink;
    std::string text;
};
std::vector<Printed> gPrinted;

// Writes a single byte, k bytes past the start of the entry's field. A value above 255 would lose
// its upper bits.
void Put(const ob::Block& b, int entry, int v, int k = 0)
{
    ObFileImage[b.At(static_cast<std::size_t>(entry)) + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v);
}

constexpr int kEntry = 9;

class UnitDataPages : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("datapages");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        std::memset(ObFileImage, 0, sizeof ObFileImage);
        // Copies the nine letters without a terminator; the zeros from the memset above end the
        // name.
        std::memcpy(ObFileImage + ob::kUnitName.At(kEntry), "Test Type", 9);
        DataPageX = 45;
        DataPageY = 70;
        gPrinted.clear();
        // A lambda without captures, so it can only record into a global. Null texts are skipped
        // because a std::string cannot be built from them.
        SetTextHook([](std::int32_t, std::int16_t x, std::int16_t, const plat::GlyphColourTable& t, const char* s) {
            if (s != nullptr) gPrinted.push_back({x, t[kGlyphInk], s});
        });
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        LargeDataPage = 0;
        gPurchaseModifiers.Morale = gPurchaseModifiers.Experience = 0;
        // The image was written here: it holds no OB file for the cases after.
        ForgetObImage();
        // Released in the reverse order of SetUp: the screen, then the folder, then the base
        // fixture.
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    void Draw(bool encyclopaedia, std::int16_t player = -1)
    {
        gPrinted.clear();
        LargeDataPage = encyclopaedia ? 1 : 0;
        DrawUnitTypeDataPage(kEntry, player, 0);
    }
    // A negative ink or x matches any value. The text must match in full, with its padding and
    // line end.
    static bool Has(const std::string& text, int ink = -1, int x = -1)
    {
        for (const Printed& p : gPrinted)
            if (p.text == text && (ink < 0 || p.ink == ink) && (x < 0 || p.x == x)) return true;
        return false;
    }
    static std::string After(const std::string& label)
    {
        for (std::size_t i = 0; i + 1 < gPrinted.size(); ++i)
            if (gPrinted[i].text == label) return gPrinted[i + 1].text;
        return "<none>";
    }
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
};

TEST_F(UnitDataPages, SpeedFireControlAndVisionLines)
{
    struct Case {
        int swim, fireControl, vision;
        const char* fireLabel;
        const char* visionLabel;
        int visionInk;
    };
    // The values sit on both sides of each limit: fire control changes its label from 99 to 100,
    // vision changes its label from 39 to 40 and its ink from 49 to 50.
    const Case cases[] = {
        {0, 99, 39, "Fire Control ", "Vision", 10},
        {5, 100, 40, "AA Radar F/C", "TI/GSR", 14},
        {0, 0, 49, "Fire Control ", "TI/GSR", 14},
        {0, 0, 50, "Fire Control ", "TI/GSR", 13},
    };
    Put(ob::kUnitClass, kEntry, 59);
    Put(ob::kUnitSpeed, kEntry, 22);
    for (const Case& c : cases) {
        Put(ob::kUnitSwimSpeed, kEntry, c.swim);
        Put(ob::kUnitFireControl, kEntry, c.fireControl);
        Put(ob::kUnitVision, kEntry, c.vision);
        Draw(true);
        EXPECT_EQ(Has("      : Amphibious"), c.swim > 0);
        if (c.swim > 0) {
            // A swimming type prints two numbers in the same column, 22 and then 5; the others
            // print the speed alone after its label.
            EXPECT_TRUE(Has("  22:  ", 10, 45 + 120));
            EXPECT_TRUE(Has("     5\n", 10, 45 + 120));
        } else {
            EXPECT_EQ(After("Speed"), "  22\n");
        }
        EXPECT_TRUE(Has(c.fireLabel)) << c.fireControl;
        EXPECT_TRUE(Has(c.visionLabel, c.visionInk, 45 + 10)) << c.vision;
    }
    // Ink 118 at x 55, which is DataPageX 45 plus 10.
    EXPECT_TRUE(Has("Test Type     \n", 118, 55));
    EXPECT_TRUE(Has("Main Battle Tank     \n", 14, 55));
}

TEST_F(UnitDataPages, PurchaseLayoutEwColumn)
{
    struct Case {
        int unitClass, ew;
        const char* column;
    };
    // The same field reads differently by class: 3 gives a tank "VIRSS Shots 1" but infantry the
    // plain number, and 15 fills the column for class 63 while leaving it empty for class 59.
    const Case cases[] = {
        {63, 15, "GPS Arty F/C\n"},  // forward observer
        {59, 15, "\n"},              // a tank: an empty column, the line ended
        {59, 3, "VIRSS Shots 1\n"},
        {59, 2, "CIWS Shots 2\n"},
        {1, 3, "EW  3\n"},           // infantry
    };
    for (const Case& c : cases) {
        Put(ob::kUnitClass, kEntry, c.unitClass);
        Put(ob::kUnitEw, kEntry, c.ew);
        Draw(false);
        EXPECT_TRUE(Has(c.column, -1, 45 + 150)) << c.unitClass << " " << c.ew;
        EXPECT_EQ(After("Cost "), "   0 \n\n");
    }
}

TEST_F(UnitDataPages, ServiceLineAcrossTheCentury)
{
    struct Case {
        int m0, y0, m1, y1;
        const char* line;
    };
    // Years count from 1900, so 95 prints as 1995 and 105 as 2005. Year 0 is the exception and
    // prints as 1910.
    const Case cases[] = {
        {3, 95, 6, 105, "Available March 1995 to June 2005"},
        {1, 40, 12, 60, "Available Jan 1940 to Dec 1960"},
        {5, 101, 9, 110, "Available May 2001 to Sept 2010"},
        {2, 0, 3, 50, "Available Feb 1910 to March 1950"},
    };
    Put(ob::kUnitClass, kEntry, 1);
    for (const Case& c : cases) {
        Put(ob::kUnitFirstMonth, kEntry, c.m0);
        Put(ob::kUnitFirstYear, kEntry, c.y0);
        Put(ob::kUnitLastMonth, kEntry, c.m1);
        Put(ob::kUnitLastYear, kEntry, c.y1);
        Draw(true);
        EXPECT_TRUE(Has(c.line, 242, 55)) << c.line;
        Draw(false);
        EXPECT_FALSE(Has(c.line)) << "the purchase layout has no service line";
    }
    // A first month of 0 drops the whole line, though the other three dates are still those of the
    // last case. The loop below looks for part of a text, so a line in another form would be found
    // too.
    Put(ob::kUnitFirstMonth, kEntry, 0);
    Draw(true);
    for (const Printed& p : gPrinted) EXPECT_EQ(p.text.find("Available"), std::string::npos);
}

TEST_F(UnitDataPages, CostRawInTheEncyclopaediaAndModifiedOnPurchase)
{
    Put(ob::kUnitClass, kEntry, 59);
    ObFileImage[ob::kUnitCost.At(kEntry)] = 120;
    gPurchaseModifiers.Morale = 10;
    gPurchaseModifiers.Experience = -5;
    Draw(true, -1);
    EXPECT_EQ(After("Cost "), " 120 \n\n");
    Draw(false, 0);
    char expected[32];
    // Worked out with the same rule the game uses, so this checks that the page passes on the
    // cost, player and modifiers, not the rule's own figures.
    std::snprintf(expected, sizeof expected, " %3d \n\n", UnitPurchaseCost(120, 0, 10, -5));
    EXPECT_EQ(After("Cost "), expected);
    // An aircraft on the purchase screen gets its own page with the raw cost.
    Put(ob::kUnitClass, kEntry, 44);
    // The modifiers are still set here, yet the aircraft page prints the unchanged 120.
    Draw(false, 0);
    EXPECT_EQ(After("Cost "), " 120 \n");
    EXPECT_TRUE(Has("Test Type     \n", 118, 55));
    Put(ob::kUnitWeapons, kEntry, 255);  // past the weapon block: an empty row
    Draw(false, 0);
    EXPECT_TRUE(Has("  -                  \n", 10, 65));
}

} // namespace
