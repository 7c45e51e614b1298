// The unit editor's rules: armour by facing, reactive blocks, ratings kept in
// range, weapons fitted from the nation's list and refused when the weapon
// cache is full, and which weapons the list offers a unit class.
#include <vector>

#include <gtest/gtest.h>

#include "formats/ob_layout.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"

#include "game/rules/battle/unit_edits.h"

#include "tests/common/small_battle.h"

namespace {

class UnitEdits : public RulesTest {};

TEST_F(UnitEdits, ValuesAreClampedNotWrapped)
{
    // The byte column shows holding against wrapping: cast straight to a byte, 300 would become 44
    // and -5 would become 251. Reactive blocks stop at 20, so 25 fits a byte but still becomes 20.
    struct Case {
        int typed, era, byte;
    } cases[] = {{-5, 0, 0}, {0, 0, 0}, {20, 20, 20}, {25, 20, 25}, {255, 20, 255}, {300, 20, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClampEraBlocks(static_cast<std::int16_t>(c.typed)), c.era) << c.typed;
        EXPECT_EQ(ClampToByte(c.typed), c.byte) << c.typed;
    }
    // A negative cost goes to the top of the range, 999, and not to 0.
    EXPECT_EQ(ClampUnitCost(1500), 999);
    EXPECT_EQ(ClampUnitCost(-1), 999);
    EXPECT_EQ(ClampUnitCost(250), 250);
    EXPECT_EQ(ClampRank(14), 10);
}

TEST_F(UnitEdits, SideHullArmourGoesToBothSides)
{
    PlaceUnit(0, 5, 5, 0, 1, 3);
    // Command 1 covers both hull sides. The steel value 30 fills entries 0 to 2 of each facing and
    // the second value, 45, goes to entry 3. The front must stay untouched.
    SetCommandArmour(0, 1, 30, 45, 25);
    for (int f : {FacingHullSide1, FacingHullSide2}) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(+gUnit[0].Armour[f][k], 30) << f;
        EXPECT_EQ(+gUnit[0].Armour[f][3], 45);
        EXPECT_EQ(+gUnit[0].Era[f], 20) << "25 blocks are stored as 20";
    }
    EXPECT_EQ(+gUnit[0].Armour[FacingHullFront][0], 0);
    SetCommandArmour(0, 6, 300, 5, 1);
    EXPECT_EQ(+gUnit[0].Armour[FacingTop][0], 255) << "steel above 255 is held, not wrapped";
}

TEST_F(UnitEdits, AFullWeaponCacheKeepsTheSlot)
{
    PlaceUnit(0, 5, 5, 0, 1);
    gUnit[0].WeaponSlot[0] = 7;
    gUnit[0].WeaponActive[0] = 1;
    // Every slot is taken under a distinct key, so the fit finds neither a free slot nor a
    // matching weapon. It must then leave the unit's old weapon and its active flag alone.
    for (int s = 0; s < kWeaponSlots; ++s) {
        WeaponCache[s].InUse = 1;
        WeaponCache[s].Key = 900000 + s;
    }
    EXPECT_EQ(FitWeapon(0, 0, 3, 12), WeaponPick::CacheFull);
    EXPECT_EQ(+gUnit[0].WeaponSlot[0], 7);
    EXPECT_EQ(+gUnit[0].WeaponActive[0], 1);
    // Weapon 0 empties the slot and needs no cache entry, so it works even while the cache is
    // full.
    EXPECT_EQ(FitWeapon(0, 0, 3, 0), WeaponPick::Emptied);
    EXPECT_EQ(+gUnit[0].WeaponSlot[0], -1);
    EXPECT_EQ(+gUnit[0].WeaponActive[0], 0);
}

TEST_F(UnitEdits, TheWeaponListSuitsTheUnitClass)
{
    std::vector<std::uint8_t> image(ob::kFileSize, 0);
    // A listed weapon needs a warhead as well as a class. The image starts as zeros, so weapon 5
    // below, given a class only, counts as empty.
    auto set = [&](int weapon, int cls) {
        image[std::size_t(ob::kWeaponClass.offset + weapon)] = static_cast<std::uint8_t>(cls);
        image[std::size_t(ob::kWarheadSize.offset + weapon)] = 5;
    };
    set(1, 1);   // small arms
    set(2, 10);  // off-map artillery
    set(3, 15);
    set(4, 6);
    image[std::size_t(ob::kWeaponClass.offset + 5)] = 2;  // no warhead: an empty entry
    ASSERT_TRUE(InstallObImage(3, image));
    const int tank = 1, artillery = 10;
    EXPECT_TRUE(WeaponListedFor(tank, 1));
    EXPECT_FALSE(WeaponListedFor(tank, 2));
    EXPECT_FALSE(WeaponListedFor(tank, 3));
    EXPECT_TRUE(WeaponListedFor(210, 3));
    EXPECT_FALSE(WeaponListedFor(tank, 5));
    EXPECT_FALSE(WeaponListedFor(artillery, 1)) << "off-map artillery: class 6 and above only";
    EXPECT_TRUE(WeaponListedFor(artillery, 2));
    EXPECT_TRUE(WeaponListedFor(artillery, 4));
    ForgetObImage();
}

} // namespace
