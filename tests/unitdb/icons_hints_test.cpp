// The icon choice, the Units page's hints and previews, and the picture
// browser's numbers.
#include <gtest/gtest.h>

#include "formats/shp.h"

#include "tools/unitdb/model/unit_hints.h"
#include "tools/unitdb/model/unit_icons.h"
#include "tools/unitdb/model/unit_page.h"
#include "tools/unitdb/model/unit_pictures.h"

#include "tests/unitdb/ob_test_util.h"

namespace unitdb {
namespace {

namespace fs = std::filesystem;

// Follows a unit's class, crew, nation and icon number to a sprite number, then to a file and an
// index in it, and on to the page's previews, with the field hints and unit pictures tested beside
// them. Sprite s lies in file s / 100 at index s % 100 + 1, so 1309 is index 10 of Icon0013.shp.
// The loaders return false when there is nothing to load and throw when a file exists but can't be
// used. Tests that need files write small ones to a temp folder, except the last, which reads the
// starter folder.
TEST(UnitIcons, TablesKeepTheQuotedEntries)
{
    const auto& t = IconPairTable();
    // Stops the test on a wrong size, because the lookups below index as far as 8383.
    ASSERT_EQ(t.size(), 8384u);
    // A turret of -1 means the icon has none and uses up no sprite number: icon 4 takes only 8, so
    // icon 5 goes on at 9.
    const std::pair<int, IconPair> quoted[] = {{0, {0, 1}}, {1, {2, 3}},      {2, {4, 5}},          {3, {6, 7}},
                                               {4, {8, -1}}, {5, {9, 10}}, {23, {700, -1}}, {8383, {18897, -1}}};
    for (auto [icon, pair] : quoted) {
        EXPECT_EQ(t[std::size_t(icon)].hull, pair.hull) << icon;
        EXPECT_EQ(t[std::size_t(icon)].turret, pair.turret) << icon;
    }
    EXPECT_EQ(ClassIconKind(0), 1);    // 0 counts as 1
    EXPECT_EQ(ClassIconKind(216), 1);
    EXPECT_EQ(ClassIconKind(1), 4);
    EXPECT_EQ(ClassIconKind(2), 5);
    EXPECT_EQ(ClassIconKind(10), 7);
    EXPECT_EQ(ClassIconKind(26), 6);
    EXPECT_EQ(ClassIconKind(5), 3);
    EXPECT_EQ(ClassIconKind(23), 2);
    // A class number as high as 300 falls back to kind 1, the same as 0, and is no error.
    EXPECT_EQ(ClassIconKind(300), 1);
    // The group picks the soldier file, Icon0010.shp for group 0 up to Icon0013.shp for group 3,
    // which is why nation 5 leads to sprites from 1300 on.
    EXPECT_EQ(NationIconGroup(5), 3);
    EXPECT_EQ(NationIconGroup(0), 0);
    EXPECT_EQ(NationIconGroup(7), 1);
    EXPECT_EQ(NationIconGroup(1), 2);
}

TEST(UnitIcons, SpriteChoice)
{
    // For class 1 each further man moves three sprites back: one man is offset 36 and ten men are
    // offset 9. Class 3 counts in fours, and its rows fit 57 - 3 * min(crew / 4, 2), so crews of
    // 2, 5 and 13 give 57, 54 and 51. A sprite of -1 means that no soldier picture applies.
    struct Case {
        int unitClass, crew, nation, sprite;
    } soldiers[] = {
        {1, 10, 5, 1309},   // kind 4, group 3: Icon0013.shp index 10
        {3, 13, 0, 1051},   // min(13 / 4, 2) = 2: index 52
        {3, 2, 0, 1057},    {3, 5, 0, 1054},
        {2, 0, 0, -1},      // no crew
        {2, 4, 7, 1142},    // the first list: index 43
        {4, 4, 1, 1260},    // the second list: index 61
        {11, 4, 0, -1},     // kind 1: no soldier whatever the crew
        {49, 4, 0, -1},     {187, 4, 0, -1},
        {1, 20, 0, 1000},   // thirteen or more: index 1
        {1, 1, 0, 1036},    // one man: index 37
    };
    for (const Case& c : soldiers)
        EXPECT_EQ(SoldierSprite(c.unitClass, c.crew, c.nation), c.sprite) << c.unitClass << "/" << c.crew;
    EXPECT_EQ(SpriteFileName(1309), "Icon0013.shp");
    EXPECT_EQ(SpriteIndex(1309), 10);
    EXPECT_EQ(UnitIconSprite(4, true), -1);
    EXPECT_EQ(UnitIconSprite(4, false), 8);
    EXPECT_EQ(SpriteFileName(8), "Icon0000.shp");
    EXPECT_EQ(SpriteIndex(8), 9);
    EXPECT_EQ(UnitIconSprite(9000, false), 18897);   // read as icon 8383
}

// Gives each test a temp folder and a writer of sprite sheets whose pixels tell which entry was
// loaded.
struct SpriteFolder : ::testing::Test {
    obtest::TempDir dir{"sprites"};
    void Write(const std::string& name, int entries)
    {
        fmt::ShapeSheet sheet(static_cast<std::size_t>(entries));
        for (int k = 0; k < entries; ++k) {
            sheet[std::size_t(k)].width = 2;
            sheet[std::size_t(k)].height = 1;
            // Both pixels hold the entry's own number, so the colour read back names the entry.
            // The count must stay at 240 or below, since an entry 240 would look like the
            // transparent colour these tests pass.
            sheet[std::size_t(k)].pixels = {std::uint8_t(k), std::uint8_t(k)};
            // The left pixel is opaque and the right one transparent, so one load shows both the
            // entry's colour and the filled-in transparent colour.
            sheet[std::size_t(k)].mask = {1, 0};
        }
        obtest::WriteFile(dir.path / name, fmt::EncodeShpSheet(sheet));
    }
};

TEST_F(SpriteFolder, LoadsTheNamedIndexAndFindsFilesIgnoringCase)
{
    Write("icon0013.SHP", 20);
    fmt::Shape8 s;
    // Class 1 with ten men of nation 5 gives sprite 1309, so the loader must open file 13 and take
    // index 10, counted from 0 in the sheet. The file was written with its letter case changed,
    // and must still be found.
    ASSERT_TRUE(LoadClassIcon(dir.path.string(), 240, 1, 10, 5, s));
    EXPECT_EQ(s.pixels[0], 10);
    EXPECT_EQ(s.pixels[1], 240);   // the transparent colour
    // Nation 0 moves the same squad to group 0 and so to another file. A file that isn't there
    // gives false and no exception.
    EXPECT_FALSE(LoadClassIcon(dir.path.string(), 240, 1, 10, 0, s));   // Icon0010.shp missing
    EXPECT_FALSE(LoadUnitIcon(dir.path.string(), 240, 4, true, s));      // no turret
    // Five entries end at index 4, so the file opens but can't supply the sprite, which counts as
    // an error and not as a missing icon.
    Write("Icon0000.shp", 5);   // index 9 of sprite 8 is missing
    EXPECT_THROW(LoadUnitIcon(dir.path.string(), 240, 4, false, s), SpriteError);
    // Icon 23 has hull sprite 700, index 1 of this file. Its bytes are no sprite sheet, so the
    // load throws.
    obtest::WriteFile(dir.path / "Icon0007.shp", std::vector<std::uint8_t>{'n', 'o', 'p', 'e', 0, 0, 0, 0});
    EXPECT_THROW(LoadUnitIcon(dir.path.string(), 240, 23, false, s), SpriteError);
}

// Starts from the texts ShowUnit gives for a unit of an empty record and lays the given ones over
// them, so a test names only the fields its rule depends on.
PageTexts UnitTexts(std::initializer_list<std::pair<const char*, const char*>> set)
{
    OBRecord r;
    ObNameTables names;
    PageTexts t = ShowUnit(r, names, 1, 7).edits;
    for (auto [k, v] : set) t[k] = v;
    return t;
}

struct Look {
    HintColour colour;
    std::string text;
    bool visible;
};

// Takes the first look for the control. An unset text reads as empty and an unset visibility as
// true, so a caller can't tell those from values that were set.
Look LookOf(const std::vector<ControlLook>& looks, const std::string& control)
{
    for (const ControlLook& l : looks)
        if (l.control == control) return {l.colour, l.text.value_or(""), l.visible.value_or(true)};
    // Marks the test as failed without ending it, so the remaining rows still run and the caller
    // gets a default Look.
    ADD_FAILURE() << control << " not among the looks";
    return {};
}

// Each row edits one box and checks one control's look. Several rows sit on either side of a
// limit: fire control 99 gives no hint while 105 does, vision turns at 40, and ERATS turns blue at
// 11 but not at 10.
TEST(UnitHints, OneRowPerRule)
{
    struct Case {
        // The box that was edited, which need not be the control checked: a changed class must
        // colour UnitEWEdit again, because the class decides which EW values fit.
        const char* changed;
        std::initializer_list<std::pair<const char*, const char*>> texts;
        const char* control;
        HintColour colour;
        const char* text;
    } cases[] = {
        {"UnitEWEdit", {{"UnitClassEdit", "12"}, {"UnitEWEdit", "3"}}, "LabelEW", HintColour::Blue, "VIRSS - 1 Shots"},
        {"UnitEWEdit", {{"UnitClassEdit", "12"}, {"UnitEWEdit", "2"}}, "LabelEW", HintColour::Blue, "CIWS - 2 Shots"},
        {"UnitEWEdit", {{"UnitClassEdit", "8"}, {"UnitEWEdit", "2"}}, "UnitEWEdit", HintColour::Normal, ""},
        {"UnitEWEdit", {{"UnitClassEdit", "5"}, {"UnitEWEdit", "2"}}, "LabelEW", HintColour::Red, "EW should be 0!"},
        {"UnitEWEdit", {{"UnitClassEdit", "63"}, {"UnitEWEdit", "15"}}, "LabelEW", HintColour::Blue, "GPS Arty F/C"},
        {"UnitEWEdit", {{"UnitClassEdit", "44"}, {"UnitEWEdit", "3"}}, "UnitEWEdit", HintColour::Normal, ""},   // exempt
        {"UnitClassEdit", {{"UnitClassEdit", "5"}, {"UnitEWEdit", "1"}}, "UnitEWEdit", HintColour::Red, ""},
        {"UnitFCEdit", {{"UnitFCEdit", "105"}}, "Label61", HintColour::Blue, "AA Radar 6"},
        {"UnitFCEdit", {{"UnitFCEdit", "99"}}, "Label61", HintColour::Normal, "Fire control"},
        {"UnitVisionEdit", {{"UnitVisionEdit", "40"}}, "Label58", HintColour::Blue, "TI/GSR"},
        {"UnitVisionEdit", {{"UnitVisionEdit", "39"}}, "Label58", HintColour::Normal, "Vision"},
        {"UnitSurviveEdit", {{"UnitSurviveEdit", "7"}}, "UnitSurviveEdit", HintColour::Maroon, ""},
        {"UnitERATSEdit", {{"UnitERATSEdit", "11"}}, "UnitERATSEdit", HintColour::Blue, ""},
        {"UnitERATSEdit", {{"UnitERATSEdit", "10"}}, "UnitERATSEdit", HintColour::Normal, ""},
        {"UnitROFEdit", {{"UnitROFEdit", "1"}, {"UnitWpn3Edit", "4"}}, "UnitROFCaption", HintColour::Red, ""},
        {"UnitROFEdit", {{"UnitROFEdit", "1"}}, "UnitROFCaption", HintColour::Normal, ""},
        {"UnitSDEdit", {{"UnitSDEdit", "2"}, {"UnitClassEdit", "1"}}, "UnitSDCaption", HintColour::Red, ""},      // kind 4
        {"UnitSDEdit", {{"UnitSDEdit", "2"}, {"UnitClassEdit", "13"}}, "UnitSDCaption", HintColour::Normal, ""},  // a tank
        {"UnitSDEdit", {{"UnitSDEdit", "2"}, {"UnitClassEdit", "53"}}, "UnitSDCaption", HintColour::Red, ""},     // large icon
        {"UnitNationEdit", {{"UnitNationEdit", "0"}, {"UnitClassEdit", "0"}}, "UnitNationLabel", HintColour::Normal, ""},
        {"UnitNationEdit", {{"UnitNationEdit", "0"}, {"UnitClassEdit", "5"}}, "UnitNationLabel", HintColour::Maroon, ""},
        {"UnitNationEdit", {{"UnitNationEdit", "7"}, {"UnitClassEdit", "5"}}, "UnitNationLabel", HintColour::Normal, ""},
    };
    for (const Case& c : cases) {
        PageTexts t = UnitTexts(c.texts);
        Look look = LookOf(UnitHints(c.changed, t, 7), c.control);
        EXPECT_EQ(look.colour, c.colour) << c.changed << " -> " << c.control;
        // A row with an empty text checks the colour alone, so it says nothing about what the
        // control reads.
        if (*c.text) {
            EXPECT_EQ(look.text, c.text) << c.changed;
        }
    }
    // The EW label shows only with a hint.
    EXPECT_FALSE(LookOf(UnitHints("UnitEWEdit", UnitTexts({{"UnitClassEdit", "8"}, {"UnitEWEdit", "2"}}), 7), "LabelEW").visible);
    // EW is 2 in both calls, so the class alone decides: 8 hides the label and 12 shows it.
    EXPECT_TRUE(LookOf(UnitHints("UnitEWEdit", UnitTexts({{"UnitClassEdit", "12"}, {"UnitEWEdit", "2"}}), 7), "LabelEW").visible);
    // A nation that is no number reads as 0 and is put back as "0".
    auto looks = UnitHints("UnitNationEdit", UnitTexts({{"UnitNationEdit", "x"}}), 7);
    // Reads the first look in the list, so the put-back text has to come before any other look.
    EXPECT_EQ(looks[0].text.value_or(""), "0");
}

TEST(UnitPreviews, KindOfPreviewBySpriteFiles)
{
    obtest::TempDir dir("previews");
    fmt::ShapeSheet sheet(100);
    // Every entry is one opaque pixel, because this test asks only which previews are visible and
    // never what they show.
    for (auto& s : sheet) s = {1, 1, 0, 0, {5}, {1}};
    for (const char* f : {"Icon0000.shp", "Icon0007.shp", "Icon0010.shp"})   // icons 4 and 26, soldiers
        obtest::WriteFile(dir.path / f, fmt::EncodeShpSheet(sheet));
    const std::string g = dir.path.string();
    auto tank = UnitIconPreview(UnitTexts({{"UnitClassEdit", "13"}, {"UnitIconEdit", "26"}}), IconField::Main, g, 240);
    EXPECT_TRUE(tank.hullVisible && tank.turretVisible && !tank.bigVisible);
    // The field is optional, and an unset one doesn't equal true, so this also proves that the
    // main icon sets the state.
    EXPECT_EQ(tank.seasonFieldsEnabled, true);
    // Same icon as the tank, so the change from hull and turret to one large picture comes from
    // the class alone.
    auto big = UnitIconPreview(UnitTexts({{"UnitClassEdit", "53"}, {"UnitIconEdit", "26"}}), IconField::Main, g, 240);
    EXPECT_TRUE(big.bigVisible && !big.hullVisible && !big.turretVisible);
    // Names no icon, since class, crew and nation choose a soldier's sprite. The season fields are
    // then disabled and the main icon is to be copied into them.
    auto squad = UnitIconPreview(UnitTexts({{"UnitClassEdit", "1"}, {"UnitCrewEdit", "9"}, {"UnitNationEdit", "0"}}),
                                 IconField::Main, g, 240);
    EXPECT_TRUE(squad.hullVisible && !squad.turretVisible);
    EXPECT_EQ(squad.seasonFieldsEnabled, false);
    EXPECT_TRUE(squad.copyMainIconToSeasons);
    // Class 10 has no preview at all. Its season fields are disabled as for the squad, but nothing
    // is copied into them.
    auto none = UnitIconPreview(UnitTexts({{"UnitClassEdit", "10"}}), IconField::Main, g, 240);
    EXPECT_FALSE(none.hullVisible || none.turretVisible || none.bigVisible);
    EXPECT_EQ(none.seasonFieldsEnabled, false);
    EXPECT_FALSE(none.copyMainIconToSeasons);
    // The winter field previews without touching the fields' state.
    auto winter = UnitIconPreview(UnitTexts({{"UnitClassEdit", "13"}, {"UnitWinterIconEdit", "4"}}), IconField::Winter, g, 240);
    // Winter icon 4 has a hull and no turret, so a turret showing here would mean another field's
    // icon had been read.
    EXPECT_TRUE(winter.hullVisible && !winter.turretVisible);
    EXPECT_FALSE(winter.seasonFieldsEnabled.has_value());
    // A refused file hides every preview and says why.
    obtest::WriteFile(dir.path / "Icon0007.shp", std::vector<std::uint8_t>{'b', 'a', 'd', '!', 0, 0, 0, 0});
    // The tank and the large picture above read this same file, so the overwrite has to come after
    // them. It also shows that the file is read again and not remembered from the earlier success.
    auto bad = UnitIconPreview(UnitTexts({{"UnitClassEdit", "13"}, {"UnitIconEdit", "26"}}), IconField::Main, g, 240);
    EXPECT_FALSE(bad.hullVisible || bad.turretVisible);
    // LoadUnitIcon throws on such a file, while the preview hands the reason back as text, so its
    // caller needs no catch.
    EXPECT_FALSE(bad.error.empty());
}

TEST(UnitPictures, NamesAndBrowserNumbers)
{
    EXPECT_EQ(PictureFileName(123), "Pm00123.lbm");
    // The nine numbers run from four below the given one to four above, and those under 0 become
    // 0: 2 gives -2 to 6, of which the first two are raised to 0.
    EXPECT_EQ(BrowserNumbers(2), (std::array<int, 9>{0, 0, 0, 1, 2, 3, 4, 5, 6}));
    bool ok = false;
    EXPECT_EQ(PictureNumberOfFile("Pm00123.lbm", ok), 123);
    EXPECT_TRUE(ok);
    // Only ok tells that the name was refused, so the returned number is ignored here.
    PictureNumberOfFile("Pm-1-2.lbm", ok);
    EXPECT_FALSE(ok);
    fmt::Picture8 p;
    EXPECT_FALSE(LoadUnitPicture("", 1, p));
    obtest::TempDir dir("pictures");
    obtest::WriteFile(dir.path / "PM00009.LBM", {'n', 'o'});
    // The file on disk is spelled in capitals, so the throw also proves it was found whatever its
    // case. Picture 8 has no file and gives plain false.
    EXPECT_THROW(LoadUnitPicture(dir.path.string(), 9, p), PictureError);
    EXPECT_FALSE(LoadUnitPicture(dir.path.string(), 8, p));
}

TEST(StarterPictures, EveryStarterUnitHasItsPictureAndIcon)
{
    const fs::path game(KRV_GAMEFOLDER);
    ObDocument doc;
    doc.obFolder = (game / "game data/OObs").string();
    doc.currentNation = 7;
    ASSERT_EQ(LoadOBRecord(doc, 7), 0);
    const std::string pictures = (game / "game data/pictures").string();
    const std::string graphics = (game / "game data/graphics").string();
    int named = 0;
    // Units are numbered from 1, and those without a name are unused places that need no picture.
    for (int n = 1; n <= 999; ++n) {
        const OBUnit& u = doc.record.units[std::size_t(n)];
        if (u.name.empty()) continue;
        ++named;
        fmt::Picture8 p;
        EXPECT_TRUE(LoadUnitPicture(pictures, u.picture, p)) << u.name;
        fmt::Shape8 s;
        // The order matters: a soldier's picture is tried first, then classes that show no icon
        // pass without one, and only the rest must load the hull of their own icon. A damaged file
        // throws and so fails the test as well.
        bool icon = LoadClassIcon(graphics, 240, u.unitClass, u.crew, u.nation, s) ||
                    InNoIconClasses(u.unitClass) || LoadUnitIcon(graphics, 240, u.icon, false, s);
        EXPECT_TRUE(icon) << u.name;
    }
    // Without this, a record with few or no named units would pass because the loop had checked
    // almost nothing.
    EXPECT_GT(named, 50);
}

} // namespace
} // namespace unitdb
