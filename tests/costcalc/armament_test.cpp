#include <gtest/gtest.h>

#include "tests/costcalc/ob_fixture.h"

namespace costcalc {
namespace {

using test::ObFixture;

// A calculator whose weapons grid holds the given value texts for weapon 5.
struct Armed {
    ObFixture ob;
    Calculator calc;

    void Load(bool ww2 = false)
    {
        test::LoadInto(calc, ob, ww2);
        calc.FillWeaponValues();
    }
    void Values(int w, const char* onMap, const char* offMap, const char* ap, const char* sabot, const char* heat)
    {
        TextGrid& g = calc.StringGridWpns;
        g.SetCell(w, kWpnOnMapHe, onMap);
        g.SetCell(w, kWpnOffMapHe, offMap);
        g.SetCell(w, kWpnAp, ap);
        g.SetCell(w, kWpnSabot, sabot);
        g.SetCell(w, kWpnHeat, heat);
    }
};

TEST(ShellCosts, RoundsTimesTheGridValueRoundedUpWithAFloorOfOne)
{
    Armed a;
    a.ob.Weapon(5, "Gun", {});
    a.Load();
    a.Values(5, "0.496", "0.0004", "2.5", "0.125", "3");
    EXPECT_EQ(a.calc.HeAmmoCost(5, 10, false), 5);   // ceil(4.96)
    EXPECT_EQ(a.calc.HeAmmoCost(5, 10, true), 1);    // 0.004 raised to 1
    EXPECT_EQ(a.calc.ApShellCost(5, 3), 8);          // ceil(7.5)
    EXPECT_EQ(a.calc.SabotShellCost(5, 8), 1);
    EXPECT_EQ(a.calc.HeatShellCost(5, 4), 12);
    EXPECT_EQ(a.calc.HeAmmoCost(5, 0, false), 0);
    EXPECT_EQ(a.calc.HeAmmoCost(0, 10, false), 0);
    // A slot naming an entry past the weapon table prices as no weapon.
    EXPECT_EQ(a.calc.HeAmmoCost(252, 10, false), 0);
    // A value of 0 still costs one point for its rounds.
    a.Values(5, "0", "0", "0", "0", "0");
    EXPECT_EQ(a.calc.ApShellCost(5, 9), 1);
}

TEST(GroundArmament, FloorsPerKindAndForTheWhole)
{
    Armed a;
    a.ob.Unit(1, "Squad", 1);
    a.ob.Slot(1, 0, 0, 5);   // HE rounds without a weapon
    a.ob.Unit(2, "Tank", 13);
    a.ob.Weapon(5, "Gun", {});
    a.ob.Slot(2, 0, 5, 10, 3);
    a.ob.Put(ob::kUnitSabotRounds, 2, 8);
    a.ob.Put(ob::kUnitHeatRounds, 2, 4);
    a.ob.Unit(3, "Empty", 13);
    a.Load();
    a.Values(5, "0.496", "0", "20", "0.125", "3");
    // 13 for the rounds (the floor), x 3 = 39, raised to the scale.
    EXPECT_EQ(a.calc.WeaponCost(1, false), 40);
    EXPECT_EQ(a.calc.StringGridCosts.Cell(1, kCostAmmo), "40");
    // HE 5 -> 13, AP 60, sabot 1 -> 13, HEAT 12 -> 13: 99 x 3.
    EXPECT_EQ(a.calc.WeaponCost(2, false), 297);
    EXPECT_EQ(a.calc.WeaponCost(3, false), 0);
}

TEST(GroundArmament, ArtilleryApAndFlameWeapons)
{
    Armed a;
    a.ob.Weapon(5, "Howitzer", {});
    a.ob.Weapon(6, "Flamer", {8});
    a.ob.Weapon(7, "Napalm", {18});
    a.ob.Unit(1, "SP Gun", 21);   // AP costs 1.75 times in the modern set
    a.ob.Slot(1, 0, 5, 0, 10);
    a.ob.Unit(2, "Flame", 1);
    a.ob.Slot(2, 0, 6);
    a.ob.Slot(2, 1, 7);
    a.Load();
    a.Values(5, "0", "0", "2", "0", "0");
    EXPECT_EQ(a.calc.WeaponCost(1, false), 35 * 3);
    EXPECT_EQ(a.calc.WeaponCost(2, false), (80 + 240) * 3);
    a.calc.IsWw2Set = true;
    EXPECT_EQ(a.calc.WeaponCost(1, false), 20 * 3);
}

TEST(AircraftArmament, GunsMultiplyTheHeRounds)
{
    Armed a;
    a.ob.Weapon(5, "Cannon", {14});
    a.ob.Weapon(6, "Rockets", {});
    a.ob.Unit(1, "Fighter", 44);
    a.ob.Slot(1, 0, 5, 10, 2);
    a.ob.Unit(2, "Bomber", 62);
    a.ob.Slot(2, 0, 6, 1);
    a.Load();
    a.Values(5, "1", "0", "0", "0", "0");
    a.Values(6, "0.01", "0", "0", "0", "0");
    // trunc(2 x 10 x 0.666) x 12 = 156, x 33.
    EXPECT_EQ(a.calc.AircraftWeaponCost(1), 156 * 33);
    // One point x 33, below the scale: raised to 40.
    EXPECT_EQ(a.calc.AircraftWeaponCost(2), 40);
}

TEST(WeaponSlotExtras, SlotsAndSpecialWeapons)
{
    Armed a;
    a.ob.Weapon(5, "LMG", {2, 1, 0, 0, 4, 5, 10});          // LMG, code 1
    a.ob.Weapon(6, "RPG", {2, 3, 0, 0, 0, 0, 4, 0, 0, 10}); // INFATW2, code 4
    a.ob.Weapon(7, "Rifle", {});
    a.ob.Unit(1, "Squad", 67, 0);
    a.ob.Slot(1, 3, 5);
    a.ob.Unit(2, "AT Squad", 67, 1);
    a.ob.Slot(2, 0, 6, 0, 5);
    a.ob.Put(ob::kUnitHeatRounds, 2, 4);
    a.ob.Unit(3, "Many rounds", 67, 1);
    a.ob.Slot(3, 1, 6, 0, 13);
    a.ob.Unit(4, "Tank", 13);
    a.ob.Slot(4, 0, 5);
    a.ob.Unit(5, "Riflemen", 1, 1);
    a.ob.Slot(5, 0, 7);
    a.ob.Slot(5, 1, 7);
    a.ob.Slot(5, 2, 7);
    a.Load();
    EXPECT_EQ(a.calc.StringGridWpns.Cell(5, kWpnSCode), "1");
    EXPECT_EQ(a.calc.StringGridWpns.Cell(6, kWpnSCode), "4");
    EXPECT_EQ(a.calc.InfantryWeaponSlotExtras(1), 90 + 40);          // 2.25 x s for slot 3 of size 0, s for the LMG
    EXPECT_EQ(a.calc.InfantryWeaponSlotExtras(2), 10 + 146);         // 9 rounds: trunc(2 x s + 1.666 x s)
    EXPECT_EQ(a.calc.InfantryWeaponSlotExtras(3), 10 + 146 + 80);    // 13 rounds add 2 x s more
    EXPECT_EQ(a.calc.InfantryWeaponSlotExtras(4), 0);                // not an infantry class
    EXPECT_EQ(a.calc.InfantryWeaponSlotExtras(5), 30);               // three slots at 0.25 x s
}

} // namespace
} // namespace costcalc
