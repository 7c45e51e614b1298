// Every OB file of the starter game folder through the game's own loader:
// every unit type and every weapon it names reach the caches, and every
// formation template's members name entries that exist.
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "formats/game_path.h"
#include "formats/ob_layout.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"

namespace fs = std::filesystem;

namespace {

class StarterObLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fmt::GameBaseFolderSetting();
        fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
        ForgetObImage();
        ClearCaches();
    }
    void TearDown() override
    {
        ClearCaches();
        ForgetObImage();
        fmt::SetGameBaseFolder(previous_);
    }
    static void ClearCaches()
    {
        std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
        std::memset(WeaponCache, 0, sizeof WeaponCache);
    }
    // The OB numbers of the folder's files.
    static std::vector<std::int16_t> Files()
    {
        std::vector<std::int16_t> numbers;
        for (const auto& entry : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "OObs")) {
            const std::string name = entry.path().filename().string();
            if (name.size() == 11 && name.rfind("obat", 0) == 0 && name.ends_with(".obf"))
                numbers.push_back(static_cast<std::int16_t>(std::stoi(name.substr(4, 3))));
        }
        return numbers;
    }

private:
    std::string previous_;
};

} // namespace

TEST_F(StarterObLoad, EveryUnitTypeAndWeaponReachesTheCaches)
{
    const auto files = Files();
    ASSERT_GE(files.size(), 5u);
    for (std::int16_t n : files) {
        SCOPED_TRACE(n);
        ASSERT_NE(LoadObFile(n), nullptr) << ObFileError();
        ASSERT_EQ(gObFileNumber, n);
        int units = 0;
        for (int e = 1; e < ob::kUnits; ++e) {
            const std::string name = ObName(ob::kUnitName, e);
            if (name.empty()) continue;
            ++units;
            SCOPED_TRACE(name);
            const std::int16_t slot = LoadUnitTypeRecord(-1, n, static_cast<std::int16_t>(e));
            ASSERT_GE(slot, 0);
            const UnitTypeRecord& type = UnitTypeCache[slot];
            EXPECT_EQ(type.Key, UnitTypeKey(n, e));
            EXPECT_EQ(std::string(type.Name), name);
            EXPECT_EQ(type.Nation, n);
            EXPECT_EQ(type.UnitClass, ObByte(ob::kUnitClass, e));
            EXPECT_GT(type.Cost, 0);
            for (int k = 0; k < 4; ++k) {
                const int w = type.Weapon[k];
                if (w == 0) continue;
                ASSERT_LT(w, ob::kWeapons);
                const std::int16_t ws = LoadWeaponRecord(n, static_cast<std::int16_t>(w));
                ASSERT_GE(ws, 0) << "weapon " << w;
                EXPECT_EQ(WeaponCache[ws].Key, UnitTypeKey(n, w));
                EXPECT_NE(WeaponCache[ws].Name[0], '\0') << "weapon " << w << " has no name";
                EXPECT_GT(WeaponCache[ws].Range, 0) << "weapon " << w;
            }
            // One file's types outnumber the cache: each is checked and let go.
            FreeUnitTypeSlot(slot);
        }
        EXPECT_GE(units, 60);
        ClearCaches();
    }
}

TEST_F(StarterObLoad, EveryFormationMemberNamesAnEntry)
{
    for (std::int16_t n : Files()) {
        SCOPED_TRACE(n);
        ASSERT_NE(LoadObFile(n), nullptr) << ObFileError();
        int formations = 0;
        for (int f = 1; f < ob::kFormations; ++f) {
            const std::string name = ObName(ob::kFormationName, f);
            if (name.empty()) continue;
            ++formations;
            SCOPED_TRACE(name);
            EXPECT_EQ(ObByte(ob::kFormationNation, f), n);
            const int type = ObByte(ob::kFormationType, f);
            for (int k = 0; k < ob::kMembersPerFormation; ++k) {
                const int m = static_cast<std::uint16_t>(ObInt16(ob::kFormationMembers, f, k));
                if (m == 0) continue;
                if (m < 1000) {
                    EXPECT_FALSE(ObName(ob::kUnitName, m).empty()) << "member " << m;
                    continue;
                }
                const int sub = m - 1000;
                ASSERT_GT(sub, 0);
                ASSERT_LT(sub, ob::kFormations);
                EXPECT_FALSE(ObName(ob::kFormationName, sub).empty()) << "member " << m;
                // The purchase takes a sub-formation's slots as unit types, packed from the first.
                EXPECT_EQ(type, 2) << "only companies list sub-formations";
                bool ended = false;
                for (int j = 0; j < ob::kMembersPerFormation; ++j) {
                    const int u = static_cast<std::uint16_t>(ObInt16(ob::kFormationMembers, sub, j));
                    if (u == 0) {
                        ended = true;
                        continue;
                    }
                    EXPECT_FALSE(ended) << "sub-formation " << sub << " has a gap";
                    ASSERT_LT(u, 1000) << "sub-formation " << sub << " lists a formation";
                    EXPECT_FALSE(ObName(ob::kUnitName, u).empty()) << "sub-formation " << sub << " member " << u;
                }
            }
        }
        EXPECT_GE(formations, 40);
        // The force HQ every side is given first: template 1, a battalion HQ.
        EXPECT_FALSE(ObName(ob::kFormationName, 1).empty());
        EXPECT_EQ(ObByte(ob::kFormationType, 1), 5);
    }
}

// The missile defences the hit rules read come with the starter folder: a
// type with reactive armour, one with a close-in weapon system (rating 1-2)
// and one with a screening system (VIRSS, rating 3-4), each with its name.
TEST_F(StarterObLoad, TypesWithReactiveArmourCloseInWeaponsAndScreeningExist)
{
    std::string reactive, closeIn, screening;
    for (std::int16_t n : Files()) {
        ASSERT_NE(LoadObFile(n), nullptr) << ObFileError();
        for (int e = 1; e < ob::kUnits; ++e) {
            if (ObName(ob::kUnitName, e).empty()) continue;
            const std::int16_t slot = LoadUnitTypeRecord(-1, n, static_cast<std::int16_t>(e));
            ASSERT_GE(slot, 0);
            const UnitTypeRecord& type = UnitTypeCache[slot];
            bool era = false;
            for (std::uint8_t v : type.Era) era = era || v > 0;
            if (era && reactive.empty()) reactive = type.Name;
            if (type.EwLevel >= 1 && type.EwLevel <= 2 && closeIn.empty()) closeIn = type.Name;
            if (type.EwLevel >= 3 && type.EwLevel <= 4 && screening.empty()) screening = type.Name;
            FreeUnitTypeSlot(slot);
        }
        ClearCaches();
    }
    EXPECT_FALSE(reactive.empty());
    EXPECT_EQ(closeIn, "T-55AD Drozd");
    EXPECT_EQ(screening, "T-90 Shtora");
}

// The air loads the computer's bombardment planning tells apart: the U.S. Army
// file of 1986 holds a fighter-bomber with an anti-radiation missile, an
// aircraft with air-laid mines and a glider beside the SEAD jets.
TEST_F(StarterObLoad, TheUsArmyFliesEveryBombardLoadInTheEighties)
{
    ASSERT_NE(LoadObFile(12), nullptr) << ObFileError();
    const int year = 86;  // years are kept from 1900
    bool class16FighterBomber = false, class15Aircraft = false, glider = false, sead = false;
    for (int e = 1; e < ob::kUnits; ++e) {
        if (ObName(ob::kUnitName, e).empty()) continue;
        if (ObByte(ob::kUnitFirstYear, e) > year || ObByte(ob::kUnitLastYear, e) < year) continue;
        const int cls = ObByte(ob::kUnitClass, e);
        bool w15 = false, w16 = false;
        for (int k = 0; k < 4; ++k) {
            const int w = ObByte(ob::kUnitWeapons, e, k);
            if (w == 0) continue;
            w15 = w15 || ObByte(ob::kWeaponClass, w) == 15;
            w16 = w16 || ObByte(ob::kWeaponClass, w) == 16;
        }
        class16FighterBomber = class16FighterBomber || (cls == 44 && w16);
        class15Aircraft = class15Aircraft || (cls == 44 && w15);
        glider = glider || cls == 47;
        sead = sead || cls == 214;
    }
    EXPECT_TRUE(class16FighterBomber);
    EXPECT_TRUE(class15Aircraft);
    EXPECT_TRUE(glider);
    EXPECT_TRUE(sead);
}
