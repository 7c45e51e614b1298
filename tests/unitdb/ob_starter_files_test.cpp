// The order-of-battle files of the starter game folder: they round-trip
// through the editor's document, and their content is what the game's
// purchase and unit creation expect.
#include <algorithm>
#include <memory>
#include <vector>

#include "tools/unitdb/model/db_checks.h"
#include "tools/unitdb/model/ob_document.h"

#include "tests/unitdb/ob_test_util.h"

using namespace unitdb;
using namespace obtest;

namespace {

const int kStarterNations[] = {12, 11, 7, 44, 0, 13, 36};
// The armies whose roles use the common unit classes through all of 1946-2020
// (the Marines use their own classes; the NVA served 1956-1990).
const int kArmiesOfAllEras[] = {12, 11, 7, 44, 0};

fs::path ObFolder() { return fs::path(KRV_GAMEFOLDER) / "game data" / "OObs"; }

std::unique_ptr<ObDocument> LoadStarter(int nation)
{
    auto doc = std::make_unique<ObDocument>();
    doc->obFolder = ObFolder().string();
    doc->currentNation = static_cast<std::uint16_t>(nation);
    ObMessage message;
    EXPECT_EQ(LoadOBRecord(*doc, nation, &message), 0) << message.text;
    return doc;
}

int Months(int year, int month) { return year * 12 + month - 1; }

bool Serves(const OBUnit& u, int year, int month)
{
    return !u.name.empty() && Months(u.firstYear, u.firstMonth) <= Months(year, month) &&
           Months(year, month) <= Months(u.lastYear, u.lastMonth);
}

bool InWindow(const OBFormation& f, int year, int month)
{
    return !f.name.empty() && Months(f.fromYear, f.fromMonth) <= Months(year, month) &&
           Months(year, month) <= Months(f.toYear, f.toMonth);
}

// Whether some type of the class serves at the date, as the game's expansion needs.
bool ClassServes(const OBRecord& r, int unitClass, int year, int month)
{
    for (int e = 1; e <= kLastUnit; ++e)
        if (r.units[e].unitClass == unitClass && Serves(r.units[e], year, month)) return true;
    return false;
}

} // namespace

TEST(StarterObFiles, RoundTripByteForByte)
{
    TempDir tmp("starter");
    for (int nation : kStarterNations) {
        SCOPED_TRACE(nation);
        const auto original = ReadFile(ObFolder() / ObFileNameOf(nation));
        ASSERT_EQ(original.size(), ob::kFileSize);
        auto doc = LoadStarter(nation);
        ASSERT_EQ(SaveOBRecord(*doc, nation, tmp.path.string()), 0);
        EXPECT_EQ(ReadFile(tmp.path / ObFileNameOf(nation)), original);
    }
}

TEST(StarterObFiles, EntriesAreConsistent)
{
    for (int nation : kStarterNations) {
        SCOPED_TRACE(nation);
        auto doc = LoadStarter(nation);
        const OBRecord& r = doc->record;
        EXPECT_FALSE(r.comment.empty());
        int units = 0, weapons = 0, formations = 0;
        for (int w = 1; w <= kLastWeapon; ++w) weapons += !r.weapons[w].name.empty();
        for (int e = 1; e <= kLastUnit; ++e) {
            const OBUnit& u = r.units[e];
            if (u.name.empty()) continue;
            ++units;
            SCOPED_TRACE(u.name);
            EXPECT_EQ(u.nation, nation);
            // A cost above 999 would make the purchase count the type as another nation's.
            EXPECT_GE(u.cost, 1);
            EXPECT_LE(u.cost, 999);
            EXPECT_GE(u.firstYear, 46);
            EXPECT_LE(u.lastYear, 120);
            EXPECT_LE(Months(u.firstYear, u.firstMonth), Months(u.lastYear, u.lastMonth));
            for (std::uint8_t w : u.weapons) {
                if (w != 0) {
                    EXPECT_FALSE(r.weapons[w].name.empty()) << "weapon " << int(w);
                }
            }
        }
        for (int f = 1; f <= kLastFormation; ++f) {
            const OBFormation& m = r.formations[f];
            if (m.name.empty()) continue;
            ++formations;
            SCOPED_TRACE(m.name);
            EXPECT_EQ(m.nation, nation);
            EXPECT_LE(m.formationType, 5);
            // The editor resets any other Bn HQ to a Company, with an error box, as it shows it.
            if (f != 1) {
                EXPECT_NE(m.formationType, 5) << "only formation 1 may be the Bn HQ";
            }
            EXPECT_LE(Months(m.fromYear, m.fromMonth), Months(m.toYear, m.toMonth));
            EXPECT_NE(m.members[0], 0);
            for (std::uint16_t v : m.members) {
                if (v == 0) continue;
                if (v < 1000) {
                    EXPECT_FALSE(r.units[v].name.empty()) << "unit member " << v;
                    continue;
                }
                ASSERT_LT(v, 1000 + ob::kFormations) << "member " << v;
                const OBFormation& sub = r.formations[v - 1000];
                EXPECT_FALSE(sub.name.empty()) << "formation member " << v;
                // A company lists platoons and sections; sub-formations list unit types only.
                EXPECT_EQ(m.formationType, 2) << "only companies list sub-formations here";
                EXPECT_LE(sub.formationType, 1);
            }
        }
        EXPECT_GE(units, 60);
        EXPECT_GE(weapons, 40);
        EXPECT_GE(formations, 50);
        // The entries the game creates by number.
        EXPECT_EQ(r.units[246].unitClass, 42);   // assault boat
        EXPECT_EQ(r.units[247].unitClass, 41);   // the barge a barge carrier launches
        EXPECT_EQ(r.units[249].unitClass, 54);   // crew
        EXPECT_EQ(r.formations[1].formationType, 5);
    }
}

TEST(StarterObFiles, EveryRoleServesAcrossTheEras)
{
    // Unit classes by role; a role is filled when a type of one of its classes serves.
    struct Role {
        const char* name;
        std::vector<int> classes;
        int fromYear;   // years since 1900
    };
    const Role roles[] = {
        {"HQ", {55}, 0}, {"infantry", {1}, 0}, {"mechanised infantry", {69}, 0}, {"engineers", {20}, 0},
        {"AT team", {2}, 0}, {"MG team", {4}, 0}, {"mortar", {5, 152, 153}, 0}, {"artillery", {154, 130}, 0},
        {"off-map artillery", {155, 156}, 0}, {"tank", {59}, 0}, {"carrier", {23, 24, 25, 125}, 0},
        {"truck", {27}, 0}, {"light vehicle", {26}, 0}, {"strike aircraft", {44}, 0}, {"crew", {54}, 0},
        {"helicopter", {53}, 57}, {"tracked APC", {25}, 63}, {"ATGM team", {206}, 80}, {"attack helicopter", {203}, 82},
        {"heavy helicopter", {205}, 83}, {"infantry SAM", {29}, 86}, {"air defence vehicle", {22, 30}, 86},
        {"IFV", {125}, 90}, {"rocket launcher", {137}, 90},
    };
    for (int nation : kArmiesOfAllEras) {
        SCOPED_TRACE(nation);
        auto doc = LoadStarter(nation);
        const OBRecord& r = doc->record;
        const int first = (nation == 0 || nation == 44) ? 56 : 46;   // the Bundeswehr was raised in 1956
        for (int year = first; year <= 120; ++year) {
            SCOPED_TRACE(1900 + year);
            for (const Role& role : roles) {
                if (year < role.fromYear) continue;
                bool filled = std::any_of(role.classes.begin(), role.classes.end(),
                                          [&](int c) { return ClassServes(r, c, year, 6); });
                EXPECT_TRUE(filled) << role.name;
            }
            // The force HQ every side is given, and the core formations of the purchase.
            for (int f : {1, 6, 9, 37, 39}) EXPECT_TRUE(InWindow(r.formations[f], year, 6)) << "formation " << f;
            EXPECT_TRUE(InWindow(r.formations[18], year, 6) || InWindow(r.formations[80], year, 6))
                << "an artillery battery";
        }
    }
}

TEST(StarterObFiles, Weapon198IsTheStandardBomb)
{
    // The game takes entry 198 as its standard bomb, and the database check's
    // weapon deletion keeps exactly this record there.
    for (int nation : kStarterNations) {
        SCOPED_TRACE(nation);
        auto doc = LoadStarter(nation);
        EXPECT_EQ(doc->record.weapons[kStandardBombEntry], StandardBombWeapon());
    }
}
