// The change-unit menu's rules on a small OB: which types a unit may become
// by its role (or, in the editor, by category), the marks of towed guns,
// and what a change keeps: place, leader, morale and 95 in 100 of the
// experience between battles.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/shell/preference_index.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/change_unit_rules.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/units/unit_creation.h"

#include "tests/common/battle_test.h"
#include "tests/common/synthetic_ob.h"

namespace {

using test_ob::SyntheticOb;

constexpr int kNation = 5;
// Types by role; the names say what the class is.
constexpr int kTankA = 10, kTankB = 11, kSpHowitzer = 12, kHeavyTowedGun = 13, kArmouredCar = 14, kCarrier = 15,
              kRifles = 16, kTruck = 17, kFighterBomber = 18, kBunker = 19, kCrew = 20, kDemolition = 21,
              kGunboatTank = 22, kTowedGun = 23, kSpGun = 24, kBargeCarrier = 25, kGlider = 26, kForeignTank = 27,
              kRetiredTank = 28;

// SetUp writes a small OB with at least one type for each role, installs it and builds the list of
// available types. The tests then ask ListChangeTypes what a unit may become, ChangeRowMark how a
// gun is marked, and ChangeUnitType to make the change. Units supplies the force HQ and the unit
// to be changed. The order in SetUp matters, because the list is built from the installed OB.
class ChangeUnitRules : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ScenarioState.Nation[0] = ScenarioState.Nation[1] = kNation;
        // The year 80 lies inside the window from 50 to 99 that most types have, and after the
        // retired tank's last year, 70.
        ScenarioState.Year = 80;
        ScenarioState.Month = 6;
        gPref[PREF_COUNTRY_EXP] = 1;
        gMoney = 100000;
        // The arguments are the type number, its class, its nation, the first and last year of
        // service and the cost.
        ob.Unit(kTankA, 13, kNation, 50, 99, 100).Unit(kTankB, 12, kNation, 50, 99, 120);
        ob.Unit(kSpHowitzer, 21, kNation, 50, 99, 90).Unit(kHeavyTowedGun, 6, kNation, 50, 99, 40);
        ob.Unit(kArmouredCar, 11, kNation, 50, 99, 50).Unit(kCarrier, 23, kNation, 50, 99, 60);
        ob.Unit(kRifles, 1, kNation, 50, 99, 20).Unit(kTruck, 26, kNation, 50, 99, 10);
        ob.Unit(kFighterBomber, 44, kNation, 50, 99, 200).Unit(kBunker, 0, kNation, 50, 99, 30);
        ob.Unit(kCrew, 54, kNation, 50, 99, 5).Unit(kDemolition, 134, kNation, 50, 99, 5);
        // Its class is 13, the same as a plain tank, so its first weapon alone makes it a naval
        // gun. That is why armour may still become this type while the force HQ and the howitzer
        // may not.
        ob.Unit(kGunboatTank, 13, kNation, 50, 99, 100, 0, 5).Weapon(5, 10);  // naval artillery first
        // Both towed guns are class 6; the size set here is what makes this one the light gun.
        ob.Unit(kTowedGun, 6, kNation, 50, 99, 30).Field(ob::kUnitSize, kTowedGun, 2);
        // The speed tells a gun that drives itself from a towed one, and so leaves it without a
        // mark.
        ob.Unit(kSpGun, 5, kNation, 50, 99, 70).Field(ob::kUnitSpeed, kSpGun, 4);
        ob.Unit(kBargeCarrier, 48, kNation, 50, 99, 10).Unit(kGlider, 47, kNation, 50, 99, 10);
        ob.Unit(kForeignTank, 13, kNation + 1, 50, 99, 100).Unit(kRetiredTank, 13, kNation, 50, 70, 100);
        ob.Install(kNation);
        // This comes last, after the nation, the date and the OB are in place.
        BuildAvailableTypes(0);
    }
    void TearDown() override
    {
        // The small OB is dropped here, so that a later test does not find these types still
        // installed.
        ForgetObImage();
        InScenarioEditor = 0;
        gMoney = 0;
        BattleTest::TearDown();
    }
    // Unit 0 is the side's force HQ; unit 1 the one changed, of the class.
    static void Units(int unitClass)
    {
        // Both units are made as rifles and unit 1's class is overwritten afterwards. The role is
        // thus taken from the unit's class and not from the type it was created from.
        for (int n = 0; n < 2; ++n) {
            CreateUnitFromType(static_cast<std::int16_t>(n), kRifles, 0, 1);
            gUnit[n].Side = 0;
            // Unit 0 is in formation 0 and unit 1 in formation 1, which makes the first the force
            // HQ and the second an ordinary unit.
            gUnit[n].Formation = static_cast<std::int16_t>(n);
        }
        gUnit[1].UnitClass = static_cast<std::uint8_t>(unitClass);
    }
    SyntheticOb ob;
};

TEST_F(ChangeUnitRules, AUnitKeepsItsRoleBetweenBattlesAndTheEditorChangesByCategory)
{
    struct Case {
        const char* name;
        int unitClass;
        std::int16_t unit;
        int editorCategory;
        std::int32_t money;
        std::vector<std::int16_t> offered;  // by class, then OB order
    };
    // Offers are sorted by class number: a tank sees class 11, then 12, then the two types of
    // class 13 in OB order, then 21. The foreign and the retired tank are in no list, though their
    // class would fit.
    const Case cases[] = {
        {"a tank is offered armour only", 13, 1, 0, 100000, {kArmouredCar, kTankB, kTankA, kGunboatTank, kSpHowitzer}},
        {"a self-propelled howitzer may become a towed gun", 21, 1, 0, 100000,
         {kSpGun, kHeavyTowedGun, kTowedGun, kArmouredCar, kTankB, kTankA, kSpHowitzer, kCarrier}},
        {"an armoured car may become a carrier", 11, 1, 0, 100000,
         {kArmouredCar, kTankB, kTankA, kGunboatTank, kSpHowitzer, kCarrier}},
        {"the force HQ becomes anything but aircraft, boats, crews, fortifications, demolitions and naval guns", 55, 0,
         0, 100000,
         {kRifles, kSpGun, kHeavyTowedGun, kTowedGun, kArmouredCar, kTankB, kTankA, kSpHowitzer, kCarrier, kTruck}},
        {"a truck stays a transport", 26, 1, 0, 100000, {kArmouredCar, kCarrier, kTruck}},
        {"infantry stays infantry", 1, 1, 0, 100000, {kRifles}},
        {"a towed gun becomes guns or self-propelled artillery", 6, 1, 0, 100000,
         {kSpGun, kHeavyTowedGun, kTowedGun, kSpHowitzer}},
        {"no points, no types", 13, 1, 0, 0, {}},
        {"editor armour, demolitions too", 13, 1, 1, 0, {kArmouredCar, kTankB, kTankA, kGunboatTank, kSpHowitzer, kDemolition}},
        {"editor misc: fortifications, carriers, transports and barges", 13, 1, 4, 0,
         {kBunker, kCarrier, kTruck, kBargeCarrier}},
        {"editor: a crew is never changed", 54, 1, 3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Units(c.unitClass);
        // Units writes the class to unit 1, so the case that changes the force HQ has to set it on
        // unit 0 here.
        if (c.unit == 0) gUnit[0].UnitClass = static_cast<std::uint8_t>(c.unitClass);
        InScenarioEditor = c.editorCategory > 0 ? 1 : 0;
        // With 0 points nothing is offered between battles, while the editor's cases run with 0
        // and still get their types.
        gMoney = c.money;
        EXPECT_EQ(ListChangeTypes(c.unit, c.editorCategory), c.offered);
    }
}

TEST_F(ChangeUnitRules, TowedGunsAreMarkedByWeight)
{
    EXPECT_STREQ(ChangeRowMark(kHeavyTowedGun), "**");
    EXPECT_STREQ(ChangeRowMark(kTowedGun), "*");
    EXPECT_STREQ(ChangeRowMark(kSpGun), "") << "a gun with a speed";
    EXPECT_STREQ(ChangeRowMark(kTankA), "");
}

TEST_F(ChangeUnitRules, AChangeKeepsThePlaceTheLeaderAndMoraleAndMostOfTheExperience)
{
    struct Case {
        const char* name;
        std::uint8_t editor;
        std::uint8_t men;
        int experience;
        bool keepsLeader;
    };
    // Between battles 70 * 95 / 100 is 66.5, cut to 66. In the last case -1 means that the ratings
    // are not compared, because a unit without men gets new ones.
    const Case cases[] = {
        {"between battles: 70 becomes 66", 0, 4, 66, true},
        {"in the editor: 70 stays", 1, 4, 70, true},
        {"no men left: new ratings and a new leader", 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Units(13);
        UnitRecord& u = gUnit[1];
        u.Experience = 70;
        u.Morale = 61;
        u.Strength = c.men;
        // Damage and the weapon number set below are left over from the old type and must come
        // back as 0, while the slot in the formation must survive.
        u.Damage = 30;
        u.FormationSlot = 2;
        u.WeaponObNumber[0] = 7;
        // The leader's record has the same number as the unit, so the name shows whether the
        // change replaced him.
        std::strcpy(gLeader[1].Name, "Kept Leader");
        InScenarioEditor = c.editor;
        gMoney = 1000;
        // Starting from 5 and not 0 shows that the cost is added to what was already spent.
        gSpent = 5;
        ChangeUnitType(1, kTankB);
        EXPECT_EQ(+u.ObIndex, kTankB);
        EXPECT_EQ(+u.UnitClass, 12);
        EXPECT_EQ(+u.Damage, 0);
        EXPECT_EQ(+u.Formation, 1);
        EXPECT_EQ(+u.FormationSlot, 2);
        EXPECT_EQ(+u.WeaponObNumber[0], 0);
        if (c.experience >= 0) {
            EXPECT_EQ(+u.Experience, c.experience);
            EXPECT_EQ(+u.Morale, 61);
        }
        EXPECT_EQ(std::string(gLeader[1].Name) == "Kept Leader", c.keepsLeader);
        // A cost of 0 would let both money checks below pass without anything being charged.
        EXPECT_GT(+u.Cost, 0);
        // The new type's full cost is charged, with nothing given back for the old one.
        EXPECT_EQ(gSpent, 5 + u.Cost);
        EXPECT_EQ(gMoney, 1000 - u.Cost) << "the editor charges too";
    }
}

} // namespace
