// Every nation a set-up screen offers has its OB file in the starter folder,
// written for that nation, with a type in service at every month of the
// nation's date window and a force HQ (template 1) the purchase can fill then.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "formats/game_path.h"
#include "formats/ob_layout.h"

#include "game/data/ob/ob_image.h"

#include "game/rules/setup/nation_grid.h"
#include "game/rules/setup/nation_windows.h"

namespace {

class StarterObNations : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fmt::GameBaseFolderSetting();
        fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
        ForgetObImage();
    }
    void TearDown() override
    {
        ForgetObImage();
        fmt::SetGameBaseFolder(previous_);
    }

private:
    std::string previous_;
};

// The nations of the set-up grids (battle, campaign, e-mail campaign and the
// nation picks share one grid) and West Germany's first number, the default.
std::set<int> OfferedNations()
{
    std::set<int> nations{0};
    for (const auto& row : NationGrid)
        for (std::int16_t n : row)
            if (n >= 0) nations.insert(n);
    return nations;
}

// Type t of the loaded file serves in the month (years kept from 1900).
bool Serves(int t, int month, int year)
{
    const int first = ObByte(ob::kUnitFirstYear, t), last = ObByte(ob::kUnitLastYear, t);
    if (year < first || year > last) return false;
    if (year == first && month < ObByte(ob::kUnitFirstMonth, t)) return false;
    return !(year == last && month > ObByte(ob::kUnitLastMonth, t));
}

bool SomeTypeServes(int cls, int month, int year)
{
    for (int t = 1; t < ob::kUnits; ++t)
        if (!ObName(ob::kUnitName, t).empty() && (cls < 0 || ObByte(ob::kUnitClass, t) == cls) &&
            Serves(t, month, year))
            return true;
    return false;
}

} // namespace

TEST_F(StarterObNations, EveryOfferedNationHasItsOwnFileForItsWholeWindow)
{
    const std::set<int> nations = OfferedNations();
    ASSERT_GE(nations.size(), 90u);
    for (int n : nations) {
        SCOPED_TRACE("nation " + std::to_string(n));
        ASSERT_NE(LoadObFile(static_cast<std::int16_t>(n)), nullptr) << ObFileError();
        for (int t = 1; t < ob::kUnits; ++t) {
            if (!ObName(ob::kUnitName, t).empty()) {
                ASSERT_EQ(ObByte(ob::kUnitNation, t), n) << "type " << t;
            }
        }
        ASSERT_FALSE(ObName(ob::kFormationName, 1).empty()) << "no force HQ template";
        ASSERT_EQ(ObByte(ob::kFormationNation, 1), n);
        const NationWindow w = NationDateWindow(static_cast<std::int16_t>(n));
        for (int year = w.FirstYear; year <= w.LastYear; ++year) {
            const int lo = year == w.FirstYear ? w.FirstMonth : 1, hi = year == w.LastYear ? w.LastMonth : 12;
            for (int month = lo; month <= hi; ++month) {
                ASSERT_TRUE(SomeTypeServes(-1, month, year)) << "no type in " << month << "/" << 1900 + year;
                // The purchase fills each member of the force HQ with a type of its class then in service.
                for (int k = 0; k < ob::kMembersPerFormation; ++k) {
                    const int m = static_cast<std::uint16_t>(ObInt16(ob::kFormationMembers, 1, k));
                    if (m == 0 || m >= 1000) continue;
                    ASSERT_TRUE(SomeTypeServes(ObByte(ob::kUnitClass, m), month, year))
                        << "force HQ member " << ObName(ob::kUnitName, m) << " has no type in " << month << "/"
                        << 1900 + year;
                }
            }
        }
    }
}
