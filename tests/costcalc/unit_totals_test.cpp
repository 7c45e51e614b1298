/*
 * Prices small hand-made OB images and compares the text left in the cost grid with totals worked
 * out by hand. A test fills the fixture, Run copies it into the calculator and prices the units,
 * and the cells are then read back by unit and column. The expected prices follow from dividing
 * the total by 40, applying the multiplier, rounding up and keeping the result between 2 and 999,
 * apart from the free classes. Later changes to the fixture need another Run, while changes to the
 * multiplier need only another calculation.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/costcalc/ob_fixture.h"

namespace costcalc {
namespace {

using test::ObFixture;

// Fixture and calculator live side by side, and changes to ob reach calc only through Run.
struct Priced {
    ObFixture ob;
    Calculator calc;

    // Can be called again with the other set: the image is reloaded and the same units are priced
    // under its rules. The multiplier text survives, because loading resets only the scales.
    void Run(bool ww2 = false)
    {
        test::LoadInto(calc, ob, ww2);
        calc.CalculateAllUnits();
    }
    // The reference points into the grid, so read it before the next calculation.
    const std::string& Cell(int unit, int col) const { return calc.StringGridCosts.Cell(unit, col); }
    std::string Price(int unit) const { return Cell(unit, kCostScaled); }
};

// The extra of 1200 goes into the cost and again into the total: 400 + 1200 = 1600, then 1600 +
// 1200 = 2800, and 2800 / 40 = 70.
TEST(UnitTotals, ForwardObserverCarriesItsExtraTwice)
{
    Priced p;
    p.ob.Unit(1, "FOO", 63);
    p.ob.Put(ob::kUnitCrew, 1, 10);   // Calcothers gives 400
    p.ob.PutCost(1, 123);
    p.ob.Put(ob::kUnitNation, 1, 7);
    p.Run();
    EXPECT_EQ(p.Cell(1, kCostId), "1");
    EXPECT_EQ(p.Cell(1, kCostName), "FOO");
    EXPECT_EQ(p.Cell(1, kCostBase), "400");
    EXPECT_EQ(p.Cell(1, kCostAmmo), "0");
    EXPECT_EQ(p.Cell(1, kCostCost), "1600");
    EXPECT_EQ(p.Cell(1, kCostExtras), "1200");
    EXPECT_EQ(p.Cell(1, kCostTotal), "2800");
    EXPECT_EQ(p.Price(1), "70");
    EXPECT_EQ(p.Cell(1, kCostOld), "123");
    EXPECT_EQ(p.Cell(1, kCostClass), "Forward Observer");
    EXPECT_EQ(p.Cell(1, kCostNation), "7");
}

// Each unit reaches its price by another route: the floor, rounding up, a negative total, the cap,
// a fixed total or a free class.
TEST(UnitTotals, FloorCapAndFixedPrices)
{
    Priced p;
    p.ob.Unit(1, "Rifles", 1);
    p.ob.Put(ob::kUnitCrew, 1, 1);    // total 40: 1, then the floor
    p.ob.Unit(2, "Rifles+", 1);
    p.ob.Put(ob::kUnitCrew, 2, 2);
    p.ob.Put(ob::kUnitRateOfFire, 2, 1);   // total 81: ceil(2.025)
    p.ob.Unit(3, "Pillbox", 12);
    // Speed 0 replaces the free speed of 1 that Unit sets, which pulls the total below zero; the
    // price still ends at the floor of 2.
    p.ob.Put(ob::kUnitSpeed, 3, 0);   // total -100
    p.ob.Unit(4, "Monster", 12);
    // Crew, vision and seven armour facings at the largest byte value push the price past the cap
    // of 999.
    p.ob.Put(ob::kUnitCrew, 4, 255);
    p.ob.Put(ob::kUnitVision, 4, 255);
    p.ob.Armour(4, {255, 255, 255, 255, 255, 255, 255});
    p.ob.Unit(5, "HQ", 55);
    // At the 40 a head of unit 1, this crew alone would come to 8000. The total of 2000 therefore
    // shows that neither crew nor radio counts here.
    p.ob.Put(ob::kUnitCrew, 5, 200);
    p.ob.Put(ob::kUnitRadio, 5, 90);
    p.ob.Unit(6, "Crew", 54);
    p.ob.Put(ob::kUnitCrew, 6, 4);
    p.ob.Unit(7, "Boat", 42);
    p.ob.Put(ob::kUnitCrew, 7, 9);
    p.ob.Unit(8, "Barge", 41);        // a boat of another class is not free
    p.Run();
    EXPECT_EQ(p.Cell(1, kCostTotal), "40");
    EXPECT_EQ(p.Price(1), "2");
    EXPECT_EQ(p.Price(2), "3");
    EXPECT_EQ(p.Cell(3, kCostTotal), "-100");
    EXPECT_EQ(p.Price(3), "2");
    EXPECT_EQ(p.Price(4), "999");
    EXPECT_EQ(p.Cell(5, kCostTotal), "2000");
    EXPECT_EQ(p.Cell(5, kCostExtras), "0");
    EXPECT_EQ(p.Price(5), "50");
    EXPECT_EQ(p.Cell(6, kCostTotal), "0");
    EXPECT_EQ(p.Price(6), "0");
    EXPECT_EQ(p.Price(7), "0");
    EXPECT_EQ(p.Price(8), "2");
}

// Four ways to be blank: only spaces, an empty name, a zero byte in front of other letters, and
// rows never written. Class and old cost do not make such a row used, so the stored 55 shows as 0.
TEST(UnitTotals, BlankNamesAreUnusedRows)
{
    Priced p;
    p.ob.Unit(1, "               ", 13);
    p.ob.PutCost(1, 55);
    p.ob.Unit(2, "", 13);
    p.ob.Unit(3, "X", 13);
    // The explicit length of 7 keeps the leading zero byte; a plain literal would end there and
    // give an empty string.
    p.ob.PutName(ob::kUnitName, 4, std::string("\0Hidden", 7));
    p.Run();
    for (int unit : {1, 2, 4, 5, 999}) {
        EXPECT_EQ(p.Cell(unit, kCostId), std::to_string(unit));
        EXPECT_EQ(p.Cell(unit, kCostName), "UNUSED");
        EXPECT_EQ(p.Cell(unit, kCostBase), "0");
        EXPECT_EQ(p.Cell(unit, kCostOld), "0");
        EXPECT_EQ(p.Price(unit), "");
    }
    EXPECT_EQ(p.Cell(3, kCostName), "X");
    // Row 0 holds the column headings, so unit numbers match row numbers from 1 upwards.
    EXPECT_EQ(p.Cell(0, kCostScaled), "*Scaled Value*");
}

TEST(UnitTotals, MultiplierIsReadAndRewrittenByEachUnit)
{
    Priced p;
    p.ob.Unit(1, "FOO", 63);
    p.ob.Put(ob::kUnitCrew, 1, 10);   // total 2800
    p.ob.Unit(2, "Squad", 1);
    p.ob.Put(ob::kUnitCrew, 2, 10);   // total 400
    // Set before Run, and the price of 140 shows that loading leaves it alone.
    p.calc.MultiplierText = "2";
    p.Run();
    EXPECT_EQ(p.Price(1), "140");
    EXPECT_EQ(p.calc.MultiplierText, "2");
    p.calc.MultiplierText = "0.01";
    p.calc.CalculateAllUnits();
    // 0.01 is raised to the lowest multiplier, 0.05. The odd digits are that number in single
    // precision, written back with 15 significant digits.
    EXPECT_EQ(p.calc.MultiplierText, "0.0500000007450581");
    EXPECT_EQ(p.Price(1), "4");   // ceil(70 x 0.05000000074505806)
    EXPECT_EQ(p.Price(2), "2");   // ceil(10 x 0.05...) is 1, then the floor
    // Text that is not a number counts as 1 and is replaced by it.
    p.calc.MultiplierText = "lots";
    p.calc.CalculateAllUnits();
    EXPECT_EQ(p.calc.MultiplierText, "1");
    EXPECT_EQ(p.Price(1), "70");
    // Even a unit priced 10 at multiplier 1 ends at the cap, not at an overflowed number.
    p.calc.MultiplierText = "1e30";
    p.calc.CalculateAllUnits();
    EXPECT_EQ(p.Price(2), "999");
}

// Each unit isolates one class rule, with few other qualities, so the expected cost can be
// followed by hand.
TEST(UnitTotals, ClassRulesOfEachSet)
{
    Priced p;
    p.ob.Unit(1, "SEAD", 214);        // strike plane x 0.75, then x 1.1
    p.ob.Put(ob::kUnitCrew, 1, 1);
    p.ob.Put(ob::kUnitSpeed, 1, 0);
    p.ob.Unit(2, "Jet", 44);
    p.ob.Put(ob::kUnitCrew, 2, 1);
    p.ob.Put(ob::kUnitSpeed, 2, 0);
    p.ob.Unit(3, "Helo", 53);
    p.ob.Put(ob::kUnitCrew, 3, 1);
    p.ob.Put(ob::kUnitSpeed, 3, 10);
    p.ob.Unit(4, "Sappers", 134);     // modern demolition
    p.ob.Put(ob::kUnitRadio, 4, 20);
    p.ob.Unit(5, "Commandos", 83);    // elite
    p.ob.Put(ob::kUnitCrew, 5, 1);
    p.ob.Unit(6, "Scouts", 58, 0);    // size 0 scouts
    p.ob.Unit(7, "Engineers", 20);    // 1 x s extra, in cost and extras
    p.ob.Put(ob::kUnitCrew, 7, 1);
    p.ob.Unit(8, "Bunker", 0);
    p.ob.Put(ob::kUnitCrew, 8, 3);
    p.Run();
    // The plain jet below costs 440 x 0.75 = 330; this one takes 330 x 1.1 = 363, and 363 / 40 =
    // 9.075 rounds up to 10.
    EXPECT_EQ(p.Cell(1, kCostCost), "363");
    EXPECT_EQ(p.Price(1), "10");
    EXPECT_EQ(p.Cell(2, kCostCost), "330");
    EXPECT_EQ(p.Cell(3, kCostCost), "60");
    EXPECT_EQ(p.Cell(4, kCostCost), "440");
    EXPECT_EQ(p.Cell(4, kCostBase), "40");   // the base of the ordinary routine stays
    // Crew 1 gives 40 and the elite extra 80, so the cost is 120.
    EXPECT_EQ(p.Cell(5, kCostCost), "120");
    EXPECT_EQ(p.Cell(5, kCostExtras), "80");
    EXPECT_EQ(p.Cell(6, kCostCost), "120");  // size cost 80, scout extra 40
    EXPECT_EQ(p.Cell(6, kCostExtras), "40");
    // The extra of 40 counts twice: 40 + 40 = 80 as cost, then 80 + 40 = 120 as total.
    EXPECT_EQ(p.Cell(7, kCostCost), "80");
    EXPECT_EQ(p.Cell(7, kCostTotal), "120");
    EXPECT_EQ(p.Cell(8, kCostCost), "79");   // trunc(120 x 0.66666)

    // The same image is priced again with the WW2 flag, so differences come from the set alone.
    p.Run(true);
    EXPECT_EQ(p.Cell(3, kCostCost), "180");  // WW2 helicopters cost three times
    EXPECT_EQ(p.Cell(3, kCostClass), "Helicopter");
    // 134 is a DD tank there: radio 20 counts twice, 25 x s extra, no demolition rule.
    EXPECT_EQ(p.Cell(4, kCostCost), "1080");
    EXPECT_EQ(p.Cell(4, kCostExtras), "1000");
}

TEST(DebugListing, RunWritesItsLinesIntoTheProgramFolder)
{
    const auto dir = test::TempFolder("debug");
    Priced p;
    p.ob.Unit(1, "Sappers", 134);
    p.ob.Put(ob::kUnitRadio, 1, 20);
    p.ob.Weapon(3, "Charge", {});
    p.calc.ProgramFolder = dir.string() + "/";
    p.calc.DebugTextOn = true;
    p.Run();
    // The listing must be closed by now, or the read below could miss lines still in the stream's
    // buffer.
    EXPECT_FALSE(p.calc.DebugListingOpen());
    const auto bytes = test::ReadBytes(dir / kDebugFileName);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests the opening
    // lines.
    EXPECT_EQ(text.rfind("== Start Run ==\nweapon 3 -> Charge\naccuracy= 0\n", 0), 0u);
    EXPECT_NE(text.find("\n \nKRV >>>>> Process unit 1 - Sappers\n"), std::string::npos);
    const auto others = text.find("Calcothers routine called\n");
    const auto alt = text.find("CalcMortar routine called\n");
    ASSERT_NE(others, std::string::npos);
    ASSERT_NE(alt, std::string::npos);
    // The ordinary routine runs first and the demolition one after it, which is why the base cost
    // of the first stays in the grid.
    EXPECT_LT(others, alt);
    EXPECT_NE(text.find("Radio value = 40\n"), std::string::npos);
    EXPECT_NE(text.find("scratch value = 0\nExtras added = 0\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("== End Run ==\n"));

    // A second run empties the listing first; without the setting nothing is written.
    p.calc.DebugTextOn = false;
    // The old listing is removed so that a file found afterwards could only come from the second
    // run.
    std::filesystem::remove(dir / kDebugFileName);
    p.calc.CalculateAllUnits();
    EXPECT_FALSE(std::filesystem::exists(dir / kDebugFileName));
    std::filesystem::remove_all(dir);
}

TEST(DebugListing, AFolderThatCannotHoldItLosesTheLinesOnly)
{
    Priced p;
    p.ob.Unit(1, "FOO", 63);
    p.ob.Put(ob::kUnitCrew, 1, 10);
    p.calc.ProgramFolder = "/nonexistent/folder/";
    p.calc.DebugTextOn = true;
    p.Run();
    // The same price as for this unit without a listing: failing to open the file does not disturb
    // the calculation.
    EXPECT_EQ(p.Price(1), "70");
}

} // namespace
} // namespace costcalc
