/*
 * Runs the calculator against files on disk, each test in its own temporary folder. The main path
 * reads an OB file into memory, resets the scales, prices the units into the cost grid and writes
 * the prices back into the file's cost block, and the tests compare bytes before and after to show
 * that nothing else moved. Around that path they cover failed reads and writes, names in other
 * letter case, scale files, the batch loop that stops at the first gap, and the INI options.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "formats/byte_reader.h"
#include "formats/game_path.h"

#include "tools/costcalc/model/batch.h"
#include "tools/costcalc/model/settings.h"

#include "tests/costcalc/ob_fixture.h"

namespace costcalc {
namespace {

namespace fs = std::filesystem;
using test::ObFixture;

// The stored costs differ from the computed ones on purpose: unit 1 holds 5 but is priced 70, so a
// test can tell whether a file was really priced and written or left alone.
ObFixture PricedFixture()
{
    ObFixture ob;
    // The text goes to the very start of the image, with its terminating null inside the 80-byte
    // limit; ObComment is expected to return it.
    std::snprintf(reinterpret_cast<char*>(ob.bytes.data()), 80, "Test nation");
    ob.Unit(1, "FOO", 63);
    ob.Put(ob::kUnitCrew, 1, 10);   // priced 70
    ob.PutCost(1, 5);
    ob.Unit(2, "HQ", 55);           // priced 50
    ob.PutCost(3, 77);              // an unused entry keeps no cost
    ob.PutCost(0, 1234);            // entry 0 keeps its cost
    // Bytes the calculator never touches.
    for (std::size_t at : {ob::kWeaponGapBegin, ob::kUnitGapBegin + 5, ob::kFormationGapEnd - 1}) ob.bytes[at] = 0xA5;
    return ob;
}

// Bytes that differ between two images, outside the cost block.
std::size_t ChangedOutsideCosts(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::size_t changed = 0;
    // Compares only the length both images share, and treats the cost block as half open: its
    // offset is inside, End() is outside. A size difference goes uncounted, so callers check the
    // size themselves.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i] && (i < ob::kUnitCost.offset || i >= ob::kUnitCost.End())) ++changed;
    return changed;
}

TEST(ObFiles, SaveChangesOnlyTheCostBlock)
{
    const auto dir = test::TempFolder("obsave");
    const ObFixture ob = PricedFixture();
    ob.WriteTo(dir / "obat001.obf");
    Calculator calc;
    ASSERT_TRUE(calc.ReadObFile((dir / "obat001.obf").string()));
    EXPECT_EQ(calc.ObComment(), "Test nation");
    calc.ResetScales();
    calc.CalculateAllUnits();
    // No path is passed: the target is ObFileName, which the successful read has set.
    ASSERT_TRUE(calc.WriteObFile());

    const auto saved = test::ReadBytes(dir / "obat001.obf");
    ASSERT_EQ(saved.size(), ob::kFileSize);
    EXPECT_EQ(ChangedOutsideCosts(ob.bytes, saved), 0u);
    auto cost = [&saved](int unit) { return fmt::ReadAt<std::uint16_t>(saved, ob::kUnitCost.At(static_cast<std::size_t>(unit))); };
    // Together these cover the cases of the cost block: entry 0 keeps 1234, the used entries 1 and
    // 2 get their prices, and unused entry 3 goes from 77 to 0.
    EXPECT_EQ(cost(0), 1234);
    EXPECT_EQ(cost(1), 70);
    EXPECT_EQ(cost(2), 50);
    EXPECT_EQ(cost(3), 0);
    // Reached only when no ASSERT has failed, since a failed one returns from the test at once and
    // leaves the folder behind.
    fs::remove_all(dir);
}

TEST(ObFiles, PriceIsStoredLittleEndian)
{
    const auto dir = test::TempFolder("obendian");
    ObFixture ob;
    ob.Unit(1, "Big", 1);
    ob.WriteTo(dir / "obat002.obf");
    Calculator calc;
    ASSERT_TRUE(calc.ReadObFile((dir / "obat002.obf").string()));
    calc.ResetScales();
    calc.CalculateAllUnits();
    // Replacing the computed price shows that the writer takes its value from this grid. 300 needs
    // both bytes: 300 = 1 x 256 + 44, so 44 must come first in the file and 1 second.
    calc.StringGridCosts.SetCell(1, kCostScaled, 300);
    ASSERT_TRUE(calc.WriteObFile());
    const auto saved = test::ReadBytes(dir / "obat002.obf");
    EXPECT_EQ(saved[ob::kUnitCost.At(1)], 44);
    EXPECT_EQ(saved[ob::kUnitCost.At(1) + 1], 1);
    fs::remove_all(dir);
}

TEST(ObFiles, ShortFilesDoNotLoadAndLongerOnesKeepTheirTail)
{
    const auto dir = test::TempFolder("oblength");
    ObFixture shorter = PricedFixture();
    shorter.bytes.pop_back();
    shorter.WriteTo(dir / "short.obf");
    ObFixture longer = PricedFixture();
    longer.bytes.push_back(0x5A);
    longer.WriteTo(dir / "long.obf");

    Calculator calc;
    std::string error;
    EXPECT_FALSE(calc.ReadObFile((dir / "short.obf").string(), &error));
    EXPECT_NE(error.find("191079"), std::string::npos);
    EXPECT_FALSE(calc.ReadObFile((dir / "missing.obf").string()));
    // A first read that fails must leave no half-loaded state, neither image nor name.
    EXPECT_TRUE(calc.ObImage.empty());
    EXPECT_TRUE(calc.ObFileName.empty());

    ASSERT_TRUE(calc.ReadObFile((dir / "long.obf").string()));
    calc.ResetScales();
    calc.CalculateAllUnits();
    // A failed read leaves the loaded file as it was.
    EXPECT_FALSE(calc.ReadObFile((dir / "short.obf").string()));
    EXPECT_EQ(calc.ObFileName, (dir / "long.obf").string());
    // Still writes to the long file, although the last read asked for another one.
    ASSERT_TRUE(calc.WriteObFile());
    const auto saved = test::ReadBytes(dir / "long.obf");
    // Must come before the comparison below, which would not notice a lost tail byte.
    ASSERT_EQ(saved.size(), ob::kFileSize + 1);
    EXPECT_EQ(saved.back(), 0x5A);
    EXPECT_EQ(ChangedOutsideCosts(longer.bytes, saved), 0u);
    fs::remove_all(dir);
}

TEST(ObFiles, FailedWriteIsReportedAndLeavesTheFile)
{
    const auto dir = test::TempFolder("obfail");
    const ObFixture ob = PricedFixture();
    ob.WriteTo(dir / "obat001.obf");
    Calculator calc;
    ASSERT_TRUE(calc.ReadObFile((dir / "obat001.obf").string()));
    calc.ResetScales();
    calc.CalculateAllUnits();
    // Points the save at a folder that does not exist, so the output file cannot be opened.
    calc.ObFileName = (dir / "gone" / "obat001.obf").string();
    std::string error;
    EXPECT_FALSE(calc.WriteObFile(&error));
    EXPECT_FALSE(error.empty());
    // The fixture still holds the old cost of 5, so equality proves that the prices computed in
    // memory never reached the disk.
    EXPECT_EQ(test::ReadBytes(dir / "obat001.obf"), ob.bytes);

    // With nothing loaded there is no image to save, so the write must report failure.
    Calculator empty;
    EXPECT_FALSE(empty.WriteObFile());
    fs::remove_all(dir);
}

TEST(ObFiles, NamesAreFoundWhateverTheirCase)
{
    const auto dir = test::TempFolder("obcase");
    fs::create_directories(dir / "OObs");
    PricedFixture().WriteTo(dir / "OObs" / "obat007.obf");
    Calculator calc;
    EXPECT_TRUE(calc.ReadObFile((dir / "oobs" / "Obat007.OBF").string()));
    // The result carries the spelling found on disk for both folder and file, not the one asked
    // for. A path that cannot be resolved comes back unchanged, as the next check shows.
    EXPECT_EQ(fmt::FindPathIgnoringCase((dir / "OOBS" / "OBAT007.obf").string()), (dir / "OObs" / "obat007.obf").string());
    EXPECT_EQ(fmt::FindPathIgnoringCase((dir / "none" / "x").string()), (dir / "none" / "x").string());
    fs::remove_all(dir);
}

TEST(ObSets, TheWw2SetIsToldByItsPath)
{
    // The letters "qdob" must stand together, in either case and anywhere in the path; an
    // underscore between them is enough to miss.
    EXPECT_TRUE(IsWw2Path("/games/oobs/qdob001.obf"));
    EXPECT_TRUE(IsWw2Path("/games/QDOB/obat001.obf"));   // also in a folder name
    EXPECT_TRUE(IsWw2Path("C:/War/QdOb012.OBF"));
    EXPECT_FALSE(IsWw2Path("/games/oobs/obat001.obf"));
    EXPECT_FALSE(IsWw2Path("/games/q_dob/obat001.obf"));
}

TEST(ScaleSets, LoadAndSaveWholeScales)
{
    const auto dir = test::TempFolder("scales");
    Calculator calc;
    calc.ResetScales();
    calc.StringGridScales.SetCell(3, kScaleValue, 999);
    calc.StringGridScales.SetCell(4, kScaleValue, "junk");   // saved as the scale it prices with
    const std::string path = (dir / "set.sss").string();
    ASSERT_TRUE(calc.SaveScaleSet(path));
    const auto bytes = test::ReadBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    // Lines count from class 0, so the 999 of class 3 is the fourth line. The unreadable cell of
    // class 4 is written as 40.
    EXPECT_EQ(text.substr(0, 21), "40\r\n40\r\n40\r\n999\r\n40\r\n");
    // One line for each of 256 classes: 255 of four bytes, "40" plus CR and LF, and one of five
    // for 999.
    EXPECT_EQ(text.size(), 255 * 4 + 5u);

    Calculator other;
    other.ResetScales();
    ASSERT_TRUE(other.LoadScaleSet(path));
    EXPECT_EQ(other.ScaleOfClass(3), 999);
    EXPECT_EQ(other.StringGridScales.Cell(4, kScaleValue), "40");

    std::string missingLast;
    // One value short of the 256 a scale file needs. Class i gets i + 1, which is why class 254
    // reads 255 below.
    for (int i = 0; i < 255; ++i) missingLast += std::to_string(i + 1) + "\n";
    std::ofstream(dir / "short.sss") << missingLast;
    EXPECT_FALSE(other.LoadScaleSet((dir / "short.sss").string()));
    EXPECT_EQ(other.ScaleOfClass(254), 255);   // what was read stays
    // Values may be split by blanks as well as line ends. Reading stops at "x", but class 1 has
    // already changed from 2 to 20.
    std::ofstream(dir / "bad.sss") << "10 20 x 40";
    EXPECT_FALSE(other.LoadScaleSet((dir / "bad.sss").string()));
    EXPECT_EQ(other.ScaleOfClass(1), 20);
    EXPECT_FALSE(other.LoadScaleSet((dir / "missing.sss").string()));
    EXPECT_FALSE(calc.SaveScaleSet((dir / "gone" / "x.sss").string()));
    fs::remove_all(dir);
}

TEST(ScaleSets, CellsThatAreNoPositiveScaleGiveTheStandardScale)
{
    ObFixture ob;
    ob.Unit(1, "FOO", 63);
    ob.Put(ob::kUnitCrew, 1, 10);
    Calculator calc;
    test::LoadInto(calc, ob);
    // The fraction 4.5 is rejected, not rounded, and zero and negatives count as unusable too;
    // each falls back to the standard scale, so the price stays 70.
    for (const char* cell : {"letters", "", "0", "-3", "4.5"}) {
        calc.StringGridScales.SetCell(63, kScaleValue, cell);
        EXPECT_EQ(calc.ScaleOfClass(63), kDefaultScale) << cell;
        calc.CalculateAllUnits();
        EXPECT_EQ(calc.StringGridCosts.Cell(1, kCostScaled), "70") << cell;
    }
    calc.StringGridScales.SetCell(63, kScaleValue, " 20 ");
    EXPECT_EQ(calc.ScaleOfClass(63), 20);
}

TEST(Batch, PricesTheSetUntilAFileIsMissing)
{
    const auto dir = test::TempFolder("batch");
    // Number 3 is left out so that the loop must stop there and never reach 4.
    for (int n : {1, 2, 4}) {
        ObFixture ob = PricedFixture();
        ob.WriteTo(dir / ("obat00" + std::to_string(n) + ".obf"));
    }
    Calculator calc;
    // The slash is needed because the file name is appended directly to the folder text.
    calc.ObFileFolder = dir.string() + "/";
    std::vector<BatchStep> steps;
    auto progress = [&steps](BatchStep s) { steps.push_back(s); };
    std::vector<int> done;
    for (int n : BatchObNumbers(false)) {
        if (BatchCalcOne(calc, n, nullptr, progress) != BatchOutcome::Done) break;
        done.push_back(n);
    }
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    EXPECT_EQ(steps.size(), 6u);
    // The failed third file does not replace the name of the second. The name keeps the batch
    // spelling with a capital O, although the price went into the lower-case file on disk.
    EXPECT_EQ(calc.ObFileName, dir.string() + "/Obat002.obf");
    for (const char* name : {"obat001.obf", "obat002.obf"})
        EXPECT_EQ(fmt::ReadAt<std::uint16_t>(test::ReadBytes(dir / name), ob::kUnitCost.At(1)), 70) << name;
    // Still the stored cost of 5, since the loop ended before this file.
    EXPECT_EQ(fmt::ReadAt<std::uint16_t>(test::ReadBytes(dir / "obat004.obf"), ob::kUnitCost.At(1)), 5);
    fs::remove_all(dir);
}

TEST(Batch, SetsAndFileNames)
{
    const std::vector<int>& ww2 = BatchObNumbers(true);
    // Numbers 1 to 43 without the seven listed below leave 36. As 10 is skipped, index 9 holds 11.
    EXPECT_EQ(ww2.size(), 36u);
    for (int never : {10, 17, 22, 23, 24, 25, 26}) EXPECT_EQ(std::count(ww2.begin(), ww2.end(), never), 0) << never;
    EXPECT_EQ(ww2.front(), 1);
    EXPECT_EQ(ww2[9], 11);
    EXPECT_EQ(ww2.back(), 43);
    EXPECT_EQ(BatchObNumbers(false).size(), 99u);
    EXPECT_EQ(BatchFileName(false, 7), "Obat007.obf");
    EXPECT_EQ(BatchFileName(true, 43), "Qdob043.obf");
}

TEST(Settings, OptionsFromTheIniNamedAfterTheProgram)
{
    const auto dir = test::TempFolder("ini");
    // The extension is appended when the program name has none and replaces an existing one.
    EXPECT_EQ(SettingsPathOf("/opt/tf/tallyforge"), "/opt/tf/tallyforge.INI");
    EXPECT_EQ(SettingsPathOf("/opt/tf/Tally.exe"), "/opt/tf/Tally.INI");
    const std::string ini = (dir / "tallyforge.INI").string();
    CalcSettings none = ReadCalcSettings(ini);
    EXPECT_FALSE(none.debugText);
    EXPECT_FALSE(none.fileMode);
    // Written under a lower-case name and still found. FileMode=1 must be ignored because it sits
    // in another section, while the section and key names match in any case. The value 2 before
    // the ";" note counts as on, and "x" counts as off.
    std::ofstream(dir / "tallyforge.ini") << "[Other]\nFileMode=1\n[options]\r\n debugtext = 2 ; on\r\nFileMode=x\r\n";
    CalcSettings read = ReadCalcSettings(ini);
    EXPECT_TRUE(read.debugText);
    EXPECT_FALSE(read.fileMode);
    fs::remove_all(dir);
}

} // namespace
} // namespace costcalc
