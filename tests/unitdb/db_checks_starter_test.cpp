// The database checks over the starter OB files: the builder leaves no broken
// link, no platoon inside a platoon and no weapon that the deletion would remove.
#include <memory>

#include "tools/unitdb/model/db_checks.h"

#include "tests/unitdb/ob_test_util.h"

using namespace unitdb;

namespace {

const int kStarterNations[] = {12, 11, 7, 44, 0, 13, 36};

std::unique_ptr<ObDocument> LoadStarter(int nation)
{
    auto doc = std::make_unique<ObDocument>();
    doc->obFolder = (obtest::fs::path(KRV_GAMEFOLDER) / "game data" / "OObs").string();
    doc->currentNation = static_cast<std::uint16_t>(nation);
    EXPECT_EQ(LoadOBRecord(*doc, nation), 0);
    return doc;
}

} // namespace

TEST(StarterChecks, NoBrokenLinksNoNestedPlatoonsNoUnusedWeapons)
{
    ObNameTables names;
    for (int nation : kStarterNations) {
        SCOPED_TRACE(nation);
        auto doc = LoadStarter(nation);
        const CheckContext c{doc->record, nation, names};
        EXPECT_EQ(CheckAllFormationLinks(c, "now"), (ReportLines{"Started at now", "Run completed"}));
        EXPECT_EQ(PlatoonInPlatoonCheck(c).size(), 5u);
        EXPECT_EQ(FindUnusedWeapons(c), (ReportLines{"Run starting ", "", "", "Run completed"}));
        WeaponClearance clear = ClearUnusedWeapons(doc->record);
        EXPECT_TRUE(clear.changed.empty());
    }
}
