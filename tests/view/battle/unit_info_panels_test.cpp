// The armour panels over the starter icon banks: what each prints where and
// in which ink, which pictures they draw, and a picture of the three modes.
#include <cstring>

#include <gtest/gtest.h>

#include "formats/ob_layout.h"

#include "platform/draw_primitives.h"

#include "game/core/hex/angles.h"

#include "game/data/battle/encyclopaedia_state.h"
#include "game/data/ob/ob_image.h"

#include "game/view/battle/unit_info_panels.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/map_scene.h"
#include "tests/common/screen_fixture.h"

namespace {

// Draws the armour panels and checks both their texts and their pictures. Capture stores each text
// with its place and ink in gPrinted, while pictures are judged by counting the pixels that differ
// from the colour the pane was filled with. Panels for a unit type read the OB file image, which
// tests fill through PutEntry; panels for a battle unit read gUnit and gLoc. SetUp saves the image
// and TearDown puts it back, since the tests write over it.
struct Printed {
    int x, y, ink;
    std::string text;
};
std::vector<Printed> gPrinted;

void Capture(std::int32_t, std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table, const char* text)
{
    // Slot 9 of the colour table stands for the ink. The checks below compare the same slot, so
    // the two must change together.
    gPrinted.push_back({x, y, table[9], text});
}

class UnitPanelsTest : public mapscene::MapScene {
protected:
    void SetUp() override
    {
        MapScene::SetUp();
        screen_test::InstallMadeUpFonts();
        CurrentPane = kPaneMapView;
        gPrinted.clear();
        SetTextHook(Capture);
        std::memcpy(savedOb_.data(), ObFileImage, ob::kFileSize);
        EncyclopaediaOpen = 0;
        ScenarioState.Season = 1;
        ScenarioState.Theme = 1;
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        std::memcpy(ObFileImage, savedOb_.data(), ob::kFileSize);
        EncyclopaediaOpen = 0;
        MapScene::TearDown();
    }
    // An entry takes 14 armour bytes, 6 slope bytes and 2 icon bytes. Only the listed values are
    // written: seven steel values leave the other seven armour bytes as they were.
    static void PutEntry(int e, int unitClass, std::initializer_list<int> steel, std::initializer_list<int> slopes, int icon)
    {
        ObFileImage[ob::kUnitClass.offset + e] = static_cast<std::uint8_t>(unitClass);
        int k = 0;
        for (int v : steel) ObFileImage[ob::kUnitArmour.offset + e * 14 + k++] = static_cast<std::uint8_t>(v);
        k = 0;
        // Goes through a signed byte, so a negative slope keeps its two's complement form: -10 is
        // stored as 246.
        for (int v : slopes) ObFileImage[ob::kUnitSlope.offset + e * 6 + k++] = static_cast<std::uint8_t>(static_cast<std::int8_t>(v));
        const auto icon16 = static_cast<std::int16_t>(icon);
        std::memcpy(&ObFileImage[ob::kUnitIcon.offset + e * 2], &icon16, 2);
    }
    static std::vector<std::string> Texts()
    {
        std::vector<std::string> t;
        for (const Printed& p : gPrinted) t.push_back(p.text);
        return t;
    }
    // Gives the first text printed at exactly this place, or null if there is none, so a missing
    // text must be caught before the result is used.
    static const Printed* At(int x, int y)
    {
        for (const Printed& p : gPrinted)
            if (p.x == x && p.y == y) return &p;
        return nullptr;
    }
    // Needs the pane filled with the background value beforehand. Picture pixels that happen to
    // have that value are not counted.
    static int PaneChanges(const plat::Pane& pane, std::uint8_t background)
    {
        int n = 0;
        for (int y = 0; y < pane.Height(); ++y)
            for (int x = 0; x < pane.Width(); ++x) n += pane.buffer->Row(pane.rect.y0 + y)[pane.rect.x0 + x] != background;
        return n;
    }
    std::vector<std::uint8_t> savedOb_ = std::vector<std::uint8_t>(ob::kFileSize);
};

TEST_F(UnitPanelsTest, AHelicopterEntryPrintsItsArmourOnce)
{
    PutEntry(7, 53, {20, 10, 5, 0, 0, 0, 0}, {30, 0, 0, 0, 0, 0}, 40);
    plat::FillPane(MapPane(), 0);
    DrawUnitInfoPanel(100, 50, 7);
    // The order matters: the bracketed figure for armour 10 comes first, then the one for armour
    // 20, both with slope 30.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"( " + std::to_string(EffectiveArmour(10, 30)) + " )",
                                                 std::to_string(EffectiveArmour(20, 30))}));
    ASSERT_NE(At(215, 137), nullptr);
    ASSERT_NE(At(200, 137), nullptr);
    EXPECT_GT(PaneChanges(MapPane(), 0), 0);  // both pictures at (45, 91)
}

TEST_F(UnitPanelsTest, ATankEntryWithoutTopArmourPrintsTheTurretInInk15)
{
    // The seventh armour value is 0 here, which puts the turret figure at x 205 in the ink of
    // colour table 4 while the hull figure at x 85 keeps the plain ink.
    PutEntry(3, 26, {100, 50, 30, 120, 60, 40, 0}, {60, 20, 0, 45, 30, 10}, 26);
    DrawUnitInfoPanelSmall(10, 20, 3);
    ASSERT_EQ(gPrinted.size(), 8u);
    EXPECT_EQ(At(85, 32)->text, std::to_string(EffectiveArmour(100, 60)));
    EXPECT_EQ(At(205, 32)->text, std::to_string(EffectiveArmour(120, 45)));
    EXPECT_EQ(At(205, 32)->ink, gTextColourTables[4][9]);
    EXPECT_EQ(At(85, 32)->ink, PlainTextColours()[9]);
    gPrinted.clear();
    PutEntry(3, 26, {100, 50, 30, 120, 60, 40, 25}, {60, 20, 0, 45, 30, 10}, 26);
    EncyclopaediaOpen = 1;
    DrawUnitInfoPanel(0, 0, 3);
    // With the encyclopaedia open, the icon number is printed ahead of the armour.
    EXPECT_EQ(gPrinted.front().text, "Icon 26    ");
    EXPECT_EQ(At(85, 17)->ink, PlainTextColours()[9]);
    EXPECT_EQ(gPrinted.size(), 10u);
}

TEST_F(UnitPanelsTest, TheThreeModesOfABattleUnit)
{
    UnitRecord& u = gUnit[0];
    for (int f = 0; f < 9; ++f) {
        // Every face gets its own number, so a printed figure shows which face and column it came
        // from: mode 0 prints from 10 to 18, mode 1 from 50 to 58.
        u.Armour[f][1] = static_cast<std::uint8_t>(10 + f);
        u.Armour[f][3] = static_cast<std::uint8_t>(50 + f);
        u.Era[f] = 0;
    }
    // An era of 13 prints as "A" with 3 and one of 12 as "A 2": the letter stands for the ten
    // taken off.
    u.Era[0] = 13;
    u.Era[4] = 2;
    u.Era[8] = 12;
    for (int s = 0; s < 6; ++s) u.ArmourSlope[s] = static_cast<std::int8_t>(10 * s);
    plat::FillPane(MapPane(), 3);
    struct Case {
        std::int16_t mode;
        std::string front, top;
    } cases[] = {{0, std::to_string(EffectiveArmour(10, 0)), "Top 18"},
                 {1, std::to_string(EffectiveArmour(50, 0)), "Top 58"},
                 {2, "A " + std::to_string(EffectiveArmour(3, 0)), "Top A 2"}};
    int row = 0;
    for (const Case& c : cases) {
        gPrinted.clear();
        // Panels stand 130 rows apart, at y 10, 140 and 270, so that all three fit in the saved
        // picture.
        const std::int16_t y = static_cast<std::int16_t>(10 + 130 * row++);
        DrawUnitDataPanel(20, y, 0, 0, c.mode);
        EXPECT_EQ(At(105, y + 20)->text, c.front) << c.mode;
        EXPECT_EQ(At(194, y + 49)->text, c.top) << c.mode;
        // This is face 7 with slope 50: 10 + 7 = 17 in mode 0, 50 + 7 = 57 in mode 1, and era 0 in
        // mode 2.
        EXPECT_EQ(At(145, y + 20)->text, std::to_string(EffectiveArmour(c.mode == 2 ? 0 : (c.mode == 0 ? 17 : 57), 50)));
        EXPECT_EQ(gPrinted.size(), c.mode == 2 ? 10u : 9u);
    }
    // The loop ended with mode 2, whose tenth text is this legend; the other modes print nine.
    EXPECT_EQ(gPrinted.back().text, "A = ADVANCED ERA");
    gPrinted.clear();
    DrawUnitDataPanel(20, 400, 0, 0, 3);  // no such mode: pictures only
    EXPECT_TRUE(gPrinted.empty());
    mapscene::WritePanePng(MapPane(), "unit_data_panel_modes.png");
}

TEST_F(UnitPanelsTest, PicturesFromTheMapAndMissingTurrets)
{
    gLoc[0].HullPicture = 125;
    gLoc[0].TurretPicture = -1;  // no turret: the hull also stands at the turret position
    plat::Buffer other(640, 480);
    // The pane is pointed at a local buffer, so the saved one must be back before the test ends or
    // the global would refer to a buffer that is gone.
    const plat::Pane saved = gPanes[kPaneMapView];
    gPanes[kPaneMapView] = plat::WholePane(other);
    plat::FillPane(gPanes[kPaneMapView], 0);
    DrawUnitDataPanel(0, 0, 0, 1, 0);
    // One region covers the hull's place and the other the turret's, so each picture is checked by
    // itself.
    const plat::Pane left = plat::MakePane(other, 0, 0, 100, 60), right = plat::MakePane(other, 120, 0, 220, 60);
    EXPECT_GT(PaneChanges(left, 0), 0);
    EXPECT_GT(PaneChanges(right, 0), 0);
    EXPECT_EQ(gPrinted.size(), 9u);
    // A picture that cannot be drawn ends the panel before its numbers.
    gPrinted.clear();
    gLoc[0].HullPicture = 29999;
    DrawUnitDataPanel(0, 0, 0, 1, 0);
    EXPECT_TRUE(gPrinted.empty());
    gPanes[kPaneMapView] = saved;
}

TEST_F(UnitPanelsTest, ActionIconsComeFromTheActionMenuSheet)
{
    // The sheet is shared by the whole program, so it is kept here and restored at the end.
    const fmt::ShapeSheet saved = gResources.sheets[kActMenu];
    fmt::ShapeSheet sheet(3);
    for (int f = 0; f < 3; ++f) {
        sheet[std::size_t(f)].width = sheet[std::size_t(f)].height = 4;
        // Frame f is filled with 20 + f, so a pixel of 22 proves that frame 2 was drawn. Its 4 by
        // 4 pixels, all set in the mask, give the count of 16.
        sheet[std::size_t(f)].pixels.assign(16, static_cast<std::uint8_t>(20 + f));
        sheet[std::size_t(f)].mask.assign(16, 1);
    }
    gResources.sheets[kActMenu] = sheet;
    plat::FillPane(MapPane(), 0);
    DrawActionIcon(kPaneMapView, 2, 0);
    EXPECT_EQ(MapPane().buffer->Row(MapPane().rect.y0)[MapPane().rect.x0], 22);
    EXPECT_EQ(PaneChanges(MapPane(), 0), 16);
    DrawActionIcon(kPaneMapView, 7, 0);  // no such frame
    DrawActionIcon(-1, 0, 0);            // no such pane
    // Still 16: neither of the two calls above drew anything.
    EXPECT_EQ(PaneChanges(MapPane(), 0), 16);
    gResources.sheets[kActMenu] = saved;
}

} // namespace
