/*
 * Checks the values and the special code that the calculator derives from a weapon's entry,
 * without pricing a unit. Each case puts one weapon into an empty fixture, loads it, calls
 * FillWeaponValues and compares cells of the weapon grid as text. The value cases run as a
 * parameterised suite under either set, the special codes run from a table, and a last test covers
 * the rows that get no weapon.
 */
#include <gtest/gtest.h>

#include "tests/costcalc/ob_fixture.h"

namespace costcalc {
namespace {

using test::ObFixture;

// Expected values are strings because the grid holds text, so a case also fixes how a number is
// written: 0.8333... must stop after 15 significant digits, and zero is a bare "0".
struct ValueCase {
    const char* what;
    ObFixture::WeaponFields weapon;
    bool ww2;
    const char* onMap;
    const char* offMap;
    const char* ap;
    const char* sabot;
    const char* heat;
};

// Found by the test library through the namespace of ValueCase. Without it a failing case would be
// shown as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }

// The base needs no set-up of its own, since each case builds its own fixture and calculator.
class WeaponValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(WeaponValues, FromTheWeaponEntry)
{
    const ValueCase& c = GetParam();
    ObFixture ob;
    // The weapon needs a name, since a blank entry would get zeros whatever its fields say.
    ob.Weapon(7, "Gun", c.weapon);
    Calculator calc;
    // The set must be chosen before the values are filled: the same sabot fields give 1.3666...
    // under WW2 rules and 0.8333... under modern ones.
    test::LoadInto(calc, ob, c.ww2);
    calc.FillWeaponValues();
    const TextGrid& g = calc.StringGridWpns;
    EXPECT_EQ(g.Cell(7, kWpnOnMapHe), c.onMap);
    EXPECT_EQ(g.Cell(7, kWpnOffMapHe), c.offMap);
    EXPECT_EQ(g.Cell(7, kWpnAp), c.ap);
    EXPECT_EQ(g.Cell(7, kWpnSabot), c.sabot);
    EXPECT_EQ(g.Cell(7, kWpnHeat), c.heat);
}

// Fields: cls, warhead, hepen, appen, hekill, acc, range, srange, spen, heat.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponValues, ::testing::Values(
    // The floor of 1.0 before the HE factor, and nothing else.
    ValueCase{"floor", {0, 0, 0, 0, 1, 0, 0}, false, "0.0004", "0.0004", "0", "0", "0"},
    // Range 210: capped at 150 on the map, doubled past 199 off it; AP pays for the 22 hexes past 199.
    ValueCase{"long range", {0, 2, 4, 5, 6, 10, 210}, false, "1.7952", "2.1216", "25.7193333333333", "0", "0"},
    // Without HE kill the long range stays the range: 11 hexes past 199.
    ValueCase{"long range no HE", {0, 2, 4, 5, 0, 10, 210}, false, "0", "0", "14.536", "0", "0"},
    ValueCase{"class 12 uncapped", {12, 1, 2, 0, 3, 5, 200}, false, "107.5", "87.6844", "0", "0", "0"},
    ValueCase{"class 0 capped", {0, 1, 2, 0, 3, 5, 200}, false, "0.8228", "0.8844", "0", "0", "0"},
    ValueCase{"class 11 range 1", {11, 0, 0, 0, 1, 0, 1}, false, "0.008", "0.0004", "0", "0", "0"},
    // A HEAT value below one unit still counts 1.
    ValueCase{"small HEAT", {0, 2, 0, 0, 0, 10, 10, 0, 0, 10}, false, "0", "0", "0", "0", "1"},
    ValueCase{"top attack", {23, 2, 0, 0, 0, 10, 10, 0, 0, 10}, false, "0", "0", "0", "0", "5"},
    ValueCase{"AP uses HEAT", {0, 2, 0, 222, 0, 10, 10, 0, 0, 10}, false, "0", "0", "1", "0", "1"},
    ValueCase{"AP uses no HEAT", {0, 2, 0, 222, 0, 10, 10}, false, "0", "0", "0", "0", "0"},
    // The WW2 sabot bonus counts the long range, not the sabot range.
    ValueCase{"WW2 sabot", {0, 0, 0, 0, 0, 10, 60, 20, 12}, true, "0", "0", "0", "1.36666666666667", "0"},
    ValueCase{"modern sabot", {0, 0, 0, 0, 0, 10, 60, 20, 12}, false, "0", "0", "0", "0.833333333333333", "0"},
    ValueCase{"WW2 AP", {0, 0, 0, 8, 0, 0, 60}, true, "0", "0", "3.33333333333333", "0", "0"},
    ValueCase{"missile", {13, 0, 0, 1, 0, 10, 10}, false, "0", "0", "3.4", "0", "0"}
), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "long range no HE" becomes
    // long_range_no_HE. The texts must stay distinct after this change, or the suite is refused
    // for duplicate names.
    std::string n = info.param.what;
    for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The label and its number are separate grid columns and must agree; a weapon with no special
// quality has an empty label and code 0.
struct SpecialCase {
    ObFixture::WeaponFields weapon;
    const char* special;
    const char* code;
};

// Neighbouring rows sit on both sides of a limit. A class 2 weapon is an LMG at range 10 but
// nothing at 9, and range 16 or HE kill 10 makes it an LMG2. Anti-tank weapons climb with range 2,
// 4 and 6, though HEAT 40 reaches the top code even at range 0. A class 1 weapon needs accuracy
// 20, and AP penetration turns SNIPR into SNIPR2.
TEST(WeaponFieldsials, CodesFromClassAndQualities)
{
    // Fields: cls, warhead, hepen, appen, hekill, acc, range, srange, spen, heat.
    const SpecialCase cases[] = {
        {{2, 1, 0, 0, 4, 5, 10}, "LMG", "1"},
        {{2, 1, 0, 0, 4, 5, 16}, "LMG2", "2"},
        {{2, 1, 0, 0, 10, 5, 10}, "LMG2", "2"},
        {{2, 1, 0, 0, 4, 5, 9}, "", "0"},
        {{2, 3, 0, 0, 0, 0, 2, 0, 0, 10}, "INFATW1", "3"},
        {{2, 3, 0, 0, 0, 0, 4, 0, 0, 10}, "INFATW2", "4"},
        {{2, 3, 0, 0, 0, 0, 6, 0, 0, 21}, "INFATW3", "5"},
        {{2, 3, 0, 0, 0, 0, 0, 0, 0, 40}, "INFATW3", "5"},
        {{2, 3, 0, 0, 9, 0, 20, 0, 0, 0}, "", "0"},    // warhead 3 cannot be an LMG
        {{2, 1, 0, 0, 0, 0, 20, 0, 0, 40}, "", "0"},   // warhead 1 cannot be anti-tank
        {{8}, "FLAME", "9"},
        {{22}, "DC-RPG", "10"},
        {{23}, "TA-RPG", "11"},
        {{24}, "NLAW-RPG", "12"},
        {{1, 0, 0, 0, 1, 20, 13}, "SNIPR", "91"},
        {{1, 0, 0, 1, 1, 20, 13}, "SNIPR2", "92"},
        {{1, 0, 0, 0, 1, 19, 30}, "", "0"},
    };
    for (const SpecialCase& c : cases) {
        // A new fixture and calculator for each row, so no field or label of the previous weapon
        // can carry over.
        ObFixture ob;
        ob.Weapon(3, "W", c.weapon);
        Calculator calc;
        test::LoadInto(calc, ob);
        calc.FillWeaponValues();
        EXPECT_EQ(calc.StringGridWpns.Cell(3, kWpnSpecial), c.special) << "class " << c.weapon.cls;
        EXPECT_EQ(calc.StringGridWpns.Cell(3, kWpnSCode), c.code) << "class " << c.weapon.cls;
    }
}

TEST(WeaponValuesGrid, BlankWeaponsAndEntryZeroStayUnfilled)
{
    ObFixture ob;
    // Entry zero has a name and values but must not overwrite the headings in row 0.
    ob.Weapon(0, "Entry zero", {0, 1, 1, 1, 1, 1, 1});
    ob.Weapon(5, "   ", {0, 1, 1, 1, 1, 1, 1});
    ob.Weapon(6, "G3", {0, 1, 1, 1, 1, 1, 1});
    Calculator calc;
    test::LoadInto(calc, ob);
    calc.FillWeaponValues();
    const TextGrid& g = calc.StringGridWpns;
    EXPECT_EQ(g.Cell(0, kWpnName), "Name");
    EXPECT_EQ(g.Cell(5, kWpnId), "");
    // A blank weapon still gets zeros in its value columns, despite fields of 1, while its number
    // stays empty.
    EXPECT_EQ(g.Cell(5, kWpnOnMapHe), "0");
    EXPECT_EQ(g.Cell(5, kWpnSCode), "0");
    EXPECT_EQ(g.Cell(6, kWpnId), "6");
    EXPECT_EQ(g.Cell(6, kWpnName), "G3");
    // Rows 250 and 255 are not touched at all, so they hold empty text where the blank row 5 holds
    // "0".
    EXPECT_EQ(g.Cell(250, kWpnOnMapHe), "");
    EXPECT_EQ(g.Cell(255, kWpnSCode), "");
}

} // namespace
} // namespace costcalc
