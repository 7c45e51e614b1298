// The starter folder's orders of battle hold what the destruction and
// obstacle rules act on: ammunition carriers that blow up, and demolition
// charges loaded with satchel charges, in at least two nations.
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "formats/game_path.h"
#include "formats/ob_layout.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"

#include "tests/common/battle_test.h"

namespace fs = std::filesystem;

namespace {

// Starts from the whole battle state reset: a case before it may have left
// the type cache full.
class StarterObstacles : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        previous_ = fmt::GameBaseFolderSetting();
        fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
        ForgetObImage();
    }
    void TearDown() override
    {
        std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
        std::memset(WeaponCache, 0, sizeof WeaponCache);
        ForgetObImage();
        fmt::SetGameBaseFolder(previous_);
        BattleTest::TearDown();
    }

private:
    std::string previous_;
};

TEST_F(StarterObstacles, TwoNationsHaveAmmoCarriersAndSatchelChargeDemolitions)
{
    int nations = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "OObs")) {
        const std::string name = entry.path().filename().string();
        if (name.size() != 11 || name.rfind("obat", 0) != 0 || !name.ends_with(".obf"))
            continue;
        const auto n = static_cast<std::int16_t>(std::stoi(name.substr(4, 3)));
        ASSERT_NE(LoadObFile(n), nullptr) << ObFileError();
        bool carrier = false, charge = false;
        for (int e = 1; e < ob::kUnits; ++e) {
            if (ObName(ob::kUnitName, e).empty())
                continue;
            const int unitClass = ObByte(ob::kUnitClass, e);
            carrier = carrier || unitClass == 56;
            if (unitClass != 134)
                continue;
            const std::int16_t slot = LoadUnitTypeRecord(-1, n, static_cast<std::int16_t>(e));
            ASSERT_GE(slot, 0);
            for (int k = 0; k < 4; ++k) {
                const int w = UnitTypeCache[slot].Weapon[k];
                if (w == 0)
                    continue;
                const std::int16_t ws = LoadWeaponRecord(n, static_cast<std::int16_t>(w));
                ASSERT_GE(ws, 0);
                if (WeaponCache[ws].WeaponClass == 25 && std::string(WeaponCache[ws].Name) == "Satchel Charge")
                    charge = true;
            }
            FreeUnitTypeSlot(slot);
        }
        nations += carrier && charge;
        std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
        std::memset(WeaponCache, 0, sizeof WeaponCache);
    }
    EXPECT_GE(nations, 2);
}

}  // namespace
