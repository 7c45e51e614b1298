// The editor's icon table over the starter folder: what the table holds, its
// sprites kept apart from the game's own picture files, and every starter
// unit's icon previewed with the picture the game draws for it on the map.
#include <QImage>
#include <QTabWidget>
#include <cstdio>
#include <map>
#include <set>

#include "formats/shp.h"

#include "starter/builder/banks.h"
#include "starter/builder/flags.h"
#include "tools/unitdb/forms/previews.h"
#include "tools/unitdb/model/editor_settings.h"
#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/unit_hints.h"
#include "tools/unitdb/model/unit_icons.h"

#include "tests/unitdb/editor_window_util.h"

namespace unitdb::test {
namespace {

constexpr int kTransparent = fmt::kEditorTransparentColour;

std::string StarterGraphics() { return (fs::path(KRV_GAMEFOLDER) / "game data" / "graphics").string(); }

// The game's own picture of an icon: frame icon % 100 of its hull bank, or of the turret bank after it.
fmt::Shape8 GamePicture(const std::string& graphics, int icon, bool turret)
{
    char name[32];
    std::snprintf(name, sizeof name, "icon%4.4d.shp", 1 + 2 * (icon / 100) + (turret ? 1 : 0));
    std::vector<std::uint8_t> bytes;
    std::string error;
    fmt::Shape8 s;
    EXPECT_TRUE(fmt::ReadWholeFile(FindFileIn(graphics, name), bytes, &error)) << name << ": " << error;
    EXPECT_TRUE(fmt::DecodeShpSprite(bytes, icon % 100, s, error, INT_MAX, kTransparent)) << name << ": " << error;
    return s;
}

bool Blank(const fmt::Shape8& s) { return s.width <= 1 && s.height <= 1; }

bool SamePicture(const fmt::Shape8& a, const fmt::Shape8& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST(IconTable, EntriesTurretsAndSprites)
{
    const auto& t = IconPairTable();
    ASSERT_EQ(t.size(), 8384u);
    int withoutTurret = 0, largest = -1;
    std::map<int, int> iconOfSprite;
    std::vector<int> repeats;
    for (int n = 0; n <= kLastIcon; ++n) {
        const IconPair p = t[std::size_t(n)];
        EXPECT_GE(+p.hull, 0) << n;
        withoutTurret += p.turret < 0;
        for (int s : {int(p.hull), int(p.turret)}) {
            if (s < 0) continue;
            largest = std::max(largest, s);
            if (!iconOfSprite.emplace(s, n).second) repeats.push_back(n);
        }
    }
    EXPECT_EQ(withoutTurret, 2100);
    EXPECT_EQ(largest, 18997);
    // The last icon is not the one of the largest sprite: it repeats an earlier hull, and no other
    // two icons share a sprite.
    EXPECT_EQ(repeats, std::vector<int>{kLastIcon});
    EXPECT_EQ(+t[kLastIcon].hull, 18897);
    EXPECT_EQ(+t[kLastIcon].turret, -1);
    EXPECT_NE(iconOfSprite[18897], kLastIcon);
}

TEST(IconTable, KeepsApartFromTheGamesPicturesAndTheSoldiers)
{
    const std::string content = std::string(KRV_SOURCE_DIR) + "/starter/content";
    std::vector<starter::FlagRow> flags;
    std::vector<starter::IconBank> banks;
    std::string error;
    ASSERT_TRUE(starter::LoadFlags(content + "/flags.txt", flags, error)) << error;
    ASSERT_TRUE(starter::BuildIconBanks(content + "/icons.txt", flags, banks, error)) << error;
    std::set<int> taken;
    for (const starter::IconBank& b : banks) taken.insert(b.bank);
    for (int c = 0; c <= 255; ++c)
        for (int crew = 1; crew <= 13; ++crew)
            for (int nation = 0; nation <= 99; ++nation)
                if (int s = SoldierSprite(c, crew, nation); s >= 0) taken.insert(s / 100);
    ASSERT_TRUE(taken.count(1) && taken.count(14) && taken.count(10));
    std::set<int> clashes;
    for (const IconPair& p : IconPairTable())
        for (int s : {int(p.hull), int(p.turret)})
            if (s >= 0 && taken.count(s / 100)) clashes.insert(s / 100);
    EXPECT_TRUE(clashes.empty()) << "the icon table names sprites in file " << *clashes.begin();
}

// Every icon of every starter OB file, as the editor loads its sprites from the starter folder, is
// the picture the game draws for that icon.
TEST(IconTable, StarterIconsLoadTheGamesPictures)
{
    const std::string graphics = StarterGraphics();
    const fs::path obFolder = fs::path(KRV_GAMEFOLDER) / "game data" / "OObs";
    std::set<int> icons;
    for (const auto& e : fs::directory_iterator(obFolder)) {
        int nation = -1;
        if (std::sscanf(e.path().filename().string().c_str(), "obat%3d.obf", &nation) != 1) continue;
        ObDocument doc;
        doc.obFolder = obFolder.string();
        doc.currentNation = static_cast<std::uint16_t>(nation);
        ASSERT_EQ(LoadOBRecord(doc, nation), 0) << nation;
        for (const OBUnit& u : doc.record.units)
            if (!u.name.empty() && !InNoIconClasses(u.unitClass))
                for (int icon : {int(u.icon), int(u.winterIcon), int(u.desertIcon)})
                    if (icon > 0) icons.insert(icon);
    }
    ASSERT_GE(icons.size(), 50u);
    for (int icon : icons) {
        SCOPED_TRACE(icon);
        fmt::Shape8 hull, turret;
        ASSERT_TRUE(LoadUnitIcon(graphics, kTransparent, icon, false, hull));
        EXPECT_FALSE(Blank(hull));
        EXPECT_TRUE(SamePicture(hull, GamePicture(graphics, icon, false)));
        const fmt::Shape8 gameTurret = GamePicture(graphics, icon, true);
        if (LoadUnitIcon(graphics, kTransparent, icon, true, turret)) {
            EXPECT_TRUE(SamePicture(turret, gameTurret));
        } else {
            EXPECT_TRUE(Blank(gameTurret)) << "the game draws a turret the editor's table lacks";
        }
    }
}

// The Units page of the editor started on the starter folder: the pixels of its icon area are the
// game's hull and turret pictures of the icon typed, the turret over the hull.
struct IconArea {
    QImage shot;
    TSDIAppForm& form;
    explicit IconArea(TSDIAppForm& f) : shot(f.grab().toImage()), form(f) {}
    // Pixels of the preview's image (drawn twice its size) that differ in the window's frame.
    int Wrong(IconPreview* preview, const fmt::Shape8& picture, const IconPreview* above = nullptr) const
    {
        const QImage want = ShapeImage(picture, kTransparent).scaled(picture.width * 2, picture.height * 2);
        const QPoint at = preview->mapTo(&form, QPoint(0, 0));
        int wrong = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QPoint p = at + QPoint(x, y);
                if (qAlpha(want.pixel(x, y)) == 0) continue;
                if (above && above->isVisible() && above->geometry().contains(above->parentWidget()->mapFrom(&form, p)))
                    continue;   // under the turret
                wrong += shot.pixel(p) != want.pixel(x, y);
            }
        return wrong;
    }
};

TEST(EditorIconChoice, TheUnitsPageShowsTheGamesPictureOfTheIconTyped)
{
    EditorGameFolder folder("icon_choice");
    EditorWindow w(folder);
    w.form->resize(1100, 720);
    w.Load(12);
    auto& f = *w.form;
    f.show();
    ASSERT_EQ(f.Viewer->currentWidget(), f.Units);
    const std::string graphics = StarterGraphics();
    // A tank (icon 26) on a tank's class: hull and turret.
    w.Type("UnitClassEdit", "13");
    w.Type("UnitIconEdit", "26");
    ASSERT_TRUE(f.HullImage->isVisible() && f.TurretImage->isVisible());
    {
        IconArea area(f);
        EXPECT_EQ(area.Wrong(f.TurretImage, GamePicture(graphics, 26, true)), 0);
        EXPECT_EQ(area.Wrong(f.HullImage, GamePicture(graphics, 26, false), f.TurretImage), 0);
    }
    SavePng(f, "unitdb_icon_choice_tank.png");
    // A towed gun (icon 23) has no turret.
    w.Type("UnitIconEdit", "23");
    EXPECT_TRUE(f.HullImage->isVisible());
    EXPECT_FALSE(f.TurretImage->isVisible());
    EXPECT_EQ(IconArea(f).Wrong(f.HullImage, GamePicture(graphics, 23, false)), 0);
    // Icon 9000 is read as 8383, whose sprite file the starter folder lacks: no preview, no error.
    w.Type("UnitIconEdit", "9000");
    EXPECT_FALSE(f.HullImage->isVisible() || f.TurretImage->isVisible() || f.BigImage->isVisible());
    EXPECT_TRUE(w.dialogs->messages.empty());
    // A helicopter class shows the one large picture: the hull of its icon.
    w.Type("UnitClassEdit", "53");
    w.Type("UnitIconEdit", "50");
    ASSERT_TRUE(f.BigImage->isVisible());
    EXPECT_FALSE(f.HullImage->isVisible());
    EXPECT_EQ(IconArea(f).Wrong(f.BigImage, GamePicture(graphics, 50, false)), 0);
    f.hide();
}

} // namespace
} // namespace unitdb::test
