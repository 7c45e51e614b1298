/*
 * Prices one component of a unit at a time, so that a wrong total can be traced to the rule behind
 * it. Each table row builds unit 1 in a fixture image, the shared test body loads that image into
 * a fresh calculator, and the row's lambda asks for a single cost to compare with the expected
 * points. A separate test at the end changes the scale cells, to show which components follow the
 * scale of the unit's class.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/costcalc/ob_fixture.h"

namespace costcalc {
namespace {

using test::ObFixture;

// One component of one unit entry (unit 1) at scale 40.
struct ComponentCase {
    // Serves as both the printed text and the source of the test name, so it must stay unique even
    // after punctuation is replaced.
    const char* what;
    std::function<void(ObFixture&)> unit;
    std::function<Points(Calculator&)> component;
    Points expected;
    // Kept last with a default so that a row names it only when it prices with the WW2 rules.
    bool ww2 = false;
};

// These wrappers all ask for unit 1, the entry that UnitOf fills; a row that builds another entry
// would be priced on the wrong one.
auto Crew = [](Calculator& c) { return c.CrewCost(1); };
auto Size = [](Calculator& c) { return c.SizeCost(1); };
auto Carry = [](Calculator& c) { return c.CarryCapacityCost(1); };
auto Move = [](Calculator& c) { return c.MovementCost(1); };
auto Ew = [](Calculator& c) { return c.ElectronicWarfareValue(1); };
auto AirEw = [](Calculator& c) { return c.AirElectronicWarfareValue(1); };
auto Radio = [](Calculator& c) { return c.RadioValue(1); };
auto Fc = [](Calculator& c) { return c.FireControlCost(1, false); };
auto FcAaa = [](Calculator& c) { return c.FireControlCost(1, true); };
auto Rf = [](Calculator& c) { return c.RangeFinderCost(1); };
auto Vision = [](Calculator& c) { return c.VisionCost(1); };
auto Armour = [](Calculator& c) { return c.ArmourValue(1); };
auto AirSpeed = [](Calculator& c) { return c.AirSpeedValue(1); };
auto AirArmour = [](Calculator& c) { return c.AircraftArmourValue(1); };

// Returns a builder that runs later, inside the test body, so it captures its arguments by copy.
// The extra step runs after the basic entry is set up and can therefore override fields of it; an
// empty function is skipped, because calling one would throw.
auto UnitOf(int cls, std::function<void(ObFixture&)> more = {}, int size = 1)
{
    return [=](ObFixture& ob) {
        ob.Unit(1, "Unit", cls, size);
        if (more) more(ob);
    };
}
// The block is captured by reference while value and k are copied. Pass only blocks that live as
// long as the program, such as the layout constants used below; a temporary would be gone by the
// time the test runs the builder.
auto With(const ob::Block& block, int value, int k = 0)
{
    return [&block, value, k](ObFixture& ob) { ob.Put(block, 1, value, k); };
}

// GoogleTest finds this through the argument's namespace, so it must stay beside ComponentCase.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const ComponentCase& c, std::ostream* os) { *os << c.what; }

class Components : public ::testing::TestWithParam<ComponentCase> {};

TEST_P(Components, AtScale40)
{
    const ComponentCase& c = GetParam();
    ObFixture ob;
    // The image has to be complete before the load below, since the component is priced from what
    // the calculator loaded.
    c.unit(ob);
    Calculator calc;
    test::LoadInto(calc, ob, c.ww2);
    EXPECT_EQ(c.component(calc), c.expected);
}

// Many rows come in pairs that pin a threshold from both sides, so move them together when a limit
// changes. Lift 99 costs 1320 but lift 100 only 26, and 200 costs 1360 but 201 only 93; vision
// jumps from 520 at 39 to 3200 at 40, and radio starts to cost at 10. For AAA, fire control 99
// costs 7320 against 680 at 100, so the cost does not rise steadily. Rows with a trailing true
// repeat a value under the WW2 rules: EW 1 drops from 240 to 0.
INSTANTIATE_TEST_SUITE_P(Table, Components, ::testing::Values(
    ComponentCase{"crew 3", UnitOf(1, With(ob::kUnitCrew, 3)), Crew, 120},
    ComponentCase{"size 1", UnitOf(1, With(ob::kUnitCrew, 9)), Size, 0},
    ComponentCase{"size 0 crew 4", UnitOf(1, With(ob::kUnitCrew, 4), 0), Size, 160},
    ComponentCase{"size 0 crew 3", UnitOf(1, With(ob::kUnitCrew, 3), 0), Size, 80},
    ComponentCase{"size 0 aircraft", UnitOf(44, With(ob::kUnitCrew, 1), 0), Size, 400},
    // The size cost takes the class default, not the unit's own move class.
    ComponentCase{"size 0 own move class", UnitOf(1, With(ob::kUnitMoveClass, 8), 0), Size, 80},
    ComponentCase{"lift 99", UnitOf(1, With(ob::kUnitLift, 99)), Carry, 1320},
    ComponentCase{"lift 100", UnitOf(1, With(ob::kUnitLift, 100)), Carry, 26},
    ComponentCase{"lift 100 glider", UnitOf(47, With(ob::kUnitLift, 100)), Carry, 66},
    ComponentCase{"lift 200", UnitOf(1, With(ob::kUnitLift, 200)), Carry, 1360},
    ComponentCase{"lift 201", UnitOf(1, With(ob::kUnitLift, 201)), Carry, 93},
    ComponentCase{"lift 201 cargo plane", UnitOf(60, With(ob::kUnitLift, 201)), Carry, 173},
    ComponentCase{"speed 0 fort", UnitOf(0, With(ob::kUnitSpeed, 0)), Move, -100},
    ComponentCase{"truck class default", UnitOf(26, With(ob::kUnitSpeed, 10)), Move, 40},
    ComponentCase{"truck own move class 1", UnitOf(26, [](ObFixture& ob) { ob.Put(ob::kUnitSpeed, 1, 10); ob.Put(ob::kUnitMoveClass, 1, 1); }), Move, 60},
    ComponentCase{"wheeled", UnitOf(11, With(ob::kUnitSpeed, 10)), Move, 40},
    ComponentCase{"boat moves free", UnitOf(42, With(ob::kUnitSpeed, 10)), Move, 0},
    ComponentCase{"EW 1", UnitOf(1, With(ob::kUnitEw, 1)), Ew, 240},
    ComponentCase{"EW 2", UnitOf(1, With(ob::kUnitEw, 2)), Ew, 480},
    ComponentCase{"EW 3", UnitOf(1, With(ob::kUnitEw, 3)), Ew, 200},
    ComponentCase{"EW 4", UnitOf(1, With(ob::kUnitEw, 4)), Ew, 400},
    ComponentCase{"EW 15", UnitOf(1, With(ob::kUnitEw, 15)), Ew, 600},
    ComponentCase{"EW 5", UnitOf(1, With(ob::kUnitEw, 5)), Ew, 0},
    ComponentCase{"EW WW2", UnitOf(1, With(ob::kUnitEw, 1)), Ew, 0, true},
    ComponentCase{"air EW", UnitOf(44, With(ob::kUnitEw, 2)), AirEw, 800},
    ComponentCase{"radio 9", UnitOf(1, With(ob::kUnitRadio, 9)), Radio, 0},
    ComponentCase{"radio 10", UnitOf(1, With(ob::kUnitRadio, 10)), Radio, 40},
    ComponentCase{"radio 70", UnitOf(1, With(ob::kUnitRadio, 70)), Radio, 160},
    ComponentCase{"radio 10 WW2", UnitOf(1, With(ob::kUnitRadio, 10)), Radio, 80, true},
    ComponentCase{"FC 20", UnitOf(1, With(ob::kUnitFireControl, 20)), Fc, 880},
    ComponentCase{"FC 120", UnitOf(1, With(ob::kUnitFireControl, 120)), Fc, 8160},
    ComponentCase{"FC 100 AAA", UnitOf(8, With(ob::kUnitFireControl, 100)), FcAaa, 680},
    ComponentCase{"FC 130 AAA", UnitOf(8, With(ob::kUnitFireControl, 130)), FcAaa, 3720},
    ComponentCase{"FC 99 AAA", UnitOf(8, With(ob::kUnitFireControl, 99)), FcAaa, 7320},
    ComponentCase{"FC 20 WW2", UnitOf(1, With(ob::kUnitFireControl, 20)), Fc, 1320, true},
    ComponentCase{"RF 4", UnitOf(1, With(ob::kUnitRangeFinder, 4)), Rf, 360},
    ComponentCase{"RF 18", UnitOf(1, With(ob::kUnitRangeFinder, 18)), Rf, 1640},
    ComponentCase{"RF 4 WW2", UnitOf(1, With(ob::kUnitRangeFinder, 4)), Rf, 520, true},
    ComponentCase{"vision 3", UnitOf(1, With(ob::kUnitVision, 3)), Vision, 40},
    ComponentCase{"vision 4", UnitOf(1, With(ob::kUnitVision, 4)), Vision, 80},
    ComponentCase{"vision 39", UnitOf(1, With(ob::kUnitVision, 39)), Vision, 520},
    ComponentCase{"vision 40 thermal", UnitOf(1, With(ob::kUnitVision, 40)), Vision, 3200},
    ComponentCase{"vision 4 WW2", UnitOf(1, With(ob::kUnitVision, 4)), Vision, 240, true},
    ComponentCase{"no armour", UnitOf(12), Armour, 0},
    ComponentCase{"tank", UnitOf(12, [](ObFixture& ob) { ob.Armour(1, {10, 5, 3, 8, 4, 2, 1}); }), Armour, 590},
    ComponentCase{"open top", UnitOf(12, [](ObFixture& ob) { ob.Armour(1, {10, 5, 3, 8, 4, 2, 0}); }), Armour, 279},
    ComponentCase{"HEAT armour counts when thicker", UnitOf(12, [](ObFixture& ob) { ob.Armour(1, {0, 5, 3, 8, 4, 2, 1}, {10}); }), Armour, 590},
    ComponentCase{"ERA", UnitOf(12, [](ObFixture& ob) {
        // The plates equal those of the "tank" row, worth 590, so the two ERA values set below
        // account for the other 221 points.
        ob.Armour(1, {10, 5, 3, 8, 4, 2, 1});
        ob.Put(ob::kUnitEra, 1, 10, 0);
        ob.Put(ob::kUnitEra, 1, 11, 1);
    }), Armour, 811},
    ComponentCase{"fort ignores its side", UnitOf(0, [](ObFixture& ob) { ob.Armour(1, {10, 5, 3, 8, 4, 2, 1}); }), Armour, 380},
    ComponentCase{"class 254 like a fort", UnitOf(254, [](ObFixture& ob) { ob.Armour(1, {10, 5, 3, 8, 4, 2, 1}); }), Armour, 380},
    ComponentCase{"WW2 tank", UnitOf(12, [](ObFixture& ob) { ob.Armour(1, {20, 10}); }), Armour, 896, true},
    ComponentCase{"WW2 bunker", UnitOf(254, [](ObFixture& ob) { ob.Armour(1, {20, 10}); }), Armour, 119, true},
    ComponentCase{"WW2 mine clearer front", UnitOf(36, [](ObFixture& ob) { ob.Armour(1, {45, 0, 0, 0, 0, 0, 1}, {50}); }), Armour, 1733, true},
    ComponentCase{"air speed 8", UnitOf(44, With(ob::kUnitSpeed, 8)), AirSpeed, 560},
    ComponentCase{"air speed 9", UnitOf(44, With(ob::kUnitSpeed, 9)), AirSpeed, 980},
    ComponentCase{"aircraft armour", UnitOf(44, [](ObFixture& ob) { ob.Armour(1, {2, 1}); }), AirArmour, 1000}
), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in a parameter name, and rejects
    // duplicates. "size 0 crew 4" becomes "size_0_crew_4", so two labels that differ only in
    // punctuation would collide.
    std::string n = info.param.what;
    // The cast matters because isalnum is undefined for a negative char.
    for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Registered as plain "Components", whereas the table rows run under "Table/Components"; a test
// filter has to name both to run the whole file.
TEST(Components, ScaleCellsWeighTheComponents)
{
    ObFixture ob;
    ob.Unit(1, "Unit", 12);
    ob.Put(ob::kUnitCrew, 1, 3);
    ob.Put(ob::kUnitSurvivability, 1, 7);
    Calculator calc;
    test::LoadInto(calc, ob);
    // The row is the class number, 12, not the unit number. With the scale down from 40 to 10,
    // crew 3 costs 3 x 10 = 30 instead of 120.
    calc.StringGridScales.SetCell(12, kScaleValue, "10");
    EXPECT_EQ(calc.CrewCost(1), 30);
    EXPECT_EQ(calc.SurvivabilityCost(1), 14);   // carries no scale
    calc.StringGridScales.SetCell(12, kScaleValue, "41");
    EXPECT_EQ(calc.MovementCost(1), 0);         // speed 1: 1 / 3 is 0
}

} // namespace
} // namespace costcalc
