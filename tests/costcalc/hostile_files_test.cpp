// OB files and scale sets that are not what their names claim: random bytes,
// files of the wrong size, scales beyond their field.
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "formats/byte_reader.h"

#include "tools/costcalc/model/batch.h"

#include "tests/costcalc/ob_fixture.h"

namespace costcalc {
namespace {

namespace fs = std::filesystem;
using test::ObFixture;

// Feeds the Calculator damaged or oversized OB images and scale sets, and checks both what it
// reports and which bytes end up on disk. Images are built in memory, written to a temporary
// folder, read back through ReadObFile, priced and saved, then compared with the original bytes.
// The cases fall into files refused on reading, files that load with some entries left unpriced,
// and files that load but that the batch keeps unless told to write. Scales must be reset or
// loaded before the units are calculated.
std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed)
{
    // The standard fixes the sequence mt19937 gives for a seed, so a failing case repeats with the
    // same bytes. The cast keeps the low eight bits of each number.
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> bytes(n);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(gen());
    return bytes;
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode keeps newline bytes in the noise from being translated, which would change the
    // file's size on some platforms. The stream closes at the end of the statement, so the file
    // can be read at once.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Names no weapons, so a case that adds one bad slot knows which fault will be reported.
ObFixture GoodFile()
{
    ObFixture ob;
    ob.Unit(1, "HQ", 55);
    ob.Unit(2, "FOO", 63);
    ob.Put(ob::kUnitCrew, 2, 10);
    return ob;
}

struct HostileObCase {
    const char* what;
    // A function rather than the bytes themselves, so a large image is built when its case runs
    // and not while the tests are being registered.
    std::function<std::vector<std::uint8_t>()> bytes;
};

// The parameterised cases run under the prefix Sizes, which keeps them a separate suite from the
// plain tests that use the same name.
class HostileObFiles : public ::testing::TestWithParam<HostileObCase> {};

// A refused file is never taken in and never written: the file loaded before
// stays, and saving writes it only to its own file.
TEST_P(HostileObFiles, AreRefusedAndNeverWritten)
{
    const auto dir = test::TempFolder("hostile");
    GoodFile().WriteTo(dir / "obat001.obf");
    const std::vector<std::uint8_t> hostile = GetParam().bytes();
    WriteBytes(dir / "obat002.obf", hostile);

    Calculator calc;
    ASSERT_TRUE(calc.ReadObFile((dir / "obat001.obf").string()));
    // A copy, to show that the failed read below leaves the loaded image as it was.
    const std::vector<std::uint8_t> before = calc.ObImage;
    std::string error;
    EXPECT_FALSE(calc.ReadObFile((dir / "obat002.obf").string(), &error)) << GetParam().what;
    EXPECT_NE(error.find("not an OB file"), std::string::npos) << error;
    EXPECT_EQ(calc.ObImage, before);
    EXPECT_EQ(calc.ObFileName, (dir / "obat001.obf").string());
    calc.ResetScales();
    calc.CalculateAllUnits();
    // Saving goes to the remembered file name. Had the refused read replaced that name, this write
    // would land on obat002.obf and the comparison below would fail.
    ASSERT_TRUE(calc.WriteObFile());
    EXPECT_EQ(test::ReadBytes(dir / "obat002.obf"), hostile);
    fs::remove_all(dir);
}

// The sizes lie on both sides of the accepted range: far above it, one byte over the maximum and
// one byte under the normal length. Test names may hold only letters, digits and underscores, so
// the cases are named by index and the description appears in the failure message.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HostileObFiles,
    ::testing::Values(HostileObCase{"300,000 random bytes", [] { return RandomBytes(300000, 1); }},
                      HostileObCase{"one byte past the longest OB file",
                                    [] {
                                        auto b = GoodFile().bytes;
                                        b.resize(kMaxObFileSize + 1, 0);
                                        return b;
                                    }},
                      HostileObCase{"one byte short", [] {
                                        auto b = GoodFile().bytes;
                                        b.pop_back();
                                        return b;
                                    }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(HostileObFiles, TheLongestOBFileStillLoadsAndKeepsItsTail)
{
    const auto dir = test::TempFolder("longest");
    auto bytes = GoodFile().bytes;
    // resize fills only the added bytes with 0x5A; the good contents in front stay as they are.
    bytes.resize(kMaxObFileSize, 0x5A);
    WriteBytes(dir / "obat001.obf", bytes);
    Calculator calc;
    ASSERT_TRUE(calc.ReadObFile((dir / "obat001.obf").string()));
    calc.ResetScales();
    calc.CalculateAllUnits();
    ASSERT_TRUE(calc.WriteObFile());
    const auto saved = test::ReadBytes(dir / "obat001.obf");
    ASSERT_EQ(saved.size(), kMaxObFileSize);
    EXPECT_EQ(saved.back(), 0x5A);
    fs::remove_all(dir);
}

// A file of the right size full of noise: entries that name weapons past the
// table are reported and keep their stored cost when the file is saved.
TEST(HostileObFiles, EntriesNamingWeaponsPastTheTableAreNotPriced)
{
    const auto dir = test::TempFolder("noise");
    // The length is right, so the file loads however senseless its contents are.
    const std::vector<std::uint8_t> noise = RandomBytes(ob::kFileSize, 7);
    WriteBytes(dir / "obat003.obf", noise);
    Calculator calc;
    ASSERT_TRUE(calc.ReadObFile((dir / "obat003.obf").string()));
    const std::vector<int> broken = calc.EntriesPastWeaponTable();
    // Keeps the loop below from passing on an empty list, and provides enough entries for the
    // message to shorten its list to "... more". It also makes broken[0] valid.
    ASSERT_GT(broken.size(), 10u);
    calc.ResetScales();
    calc.CalculateAllUnits();
    ASSERT_TRUE(calc.WriteObFile());
    const auto saved = test::ReadBytes(dir / "obat003.obf");
    for (int unit : broken) {
        const std::size_t at = ob::kUnitCost.At(static_cast<std::size_t>(unit));
        EXPECT_EQ(fmt::ReadAt<std::uint16_t>(saved, at), fmt::ReadAt<std::uint16_t>(noise, at)) << unit;
        EXPECT_EQ(calc.StringGridCosts.Cell(unit, kCostScaled), "") << unit;
    }

    const std::string text = PastWeaponTableText(broken);
    EXPECT_NE(text.find("unit entries " + std::to_string(broken[0]) + ", "), std::string::npos) << text;
    EXPECT_NE(text.find(" more name weapons past the weapon table"), std::string::npos) << text;
    EXPECT_EQ(PastWeaponTableText({12}), " - unit entry 12 names a weapon past the weapon table (not priced)");
    EXPECT_EQ(PastWeaponTableText({}), "");
    fs::remove_all(dir);
}

// Files the calculator can price but the game would refuse: it says why, and
// the batch run leaves them as they are unless the user asks for the write.
TEST(HostileObFiles, FilesTheGameRefusesAreNamedAndKeptByTheBatch)
{
    struct Refused {
        const char* reason;
        std::function<std::vector<std::uint8_t>()> bytes;
    };
    const std::vector<Refused> cases = {
        {"unit entry 2 names weapon 252 of 250", [] {
             ObFixture ob = GoodFile();
             ob.Slot(2, 1, 252);
             return ob.bytes;
         }},
        {"195000 bytes; an OB file has 191080", [] {
             auto b = GoodFile().bytes;
             b.resize(195000, 0);
             return b;
         }},
        {"unit entry", [] { return RandomBytes(ob::kFileSize, 11); }},
        {"formation entry 1 has member -1", [] {
             auto b = std::vector<std::uint8_t>(ob::kFileSize, 0);
             // A signed 16-bit -1 in an otherwise zero file, so the formation entry is the one
             // thing to object to.
             fmt::WriteAt<std::int16_t>(b, ob::kFormationMembers.At(1), -1);
             return b;
         }},
        {"unit entry 0 names weapon 255", [] { return std::vector<std::uint8_t>(ob::kFileSize, 0xFF); }},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto dir = test::TempFolder("refused");
        const std::vector<std::uint8_t> bytes = c.bytes();
        WriteBytes(dir / "Obat001.obf", bytes);
        Calculator calc;
        // The batch is given only a number and builds the path from this folder, which therefore
        // needs its closing slash.
        calc.ObFileFolder = dir.string() + "/";
        ASSERT_TRUE(calc.ReadObFile((dir / "Obat001.obf").string()));
        EXPECT_NE(calc.GameRefusal.find(c.reason), std::string::npos) << calc.GameRefusal;
        // With no callback to ask, a file the game would refuse is kept.
        EXPECT_EQ(BatchCalcOne(calc, 1), BatchOutcome::Kept);
        EXPECT_EQ(test::ReadBytes(dir / "Obat001.obf"), bytes);
        std::string asked;
        // The callback receives the same reason the calculator stored, and answering false keeps
        // the file too. The confirmed run comes last because it may rewrite the file that the byte
        // comparisons depend on.
        EXPECT_EQ(BatchCalcOne(calc, 1, nullptr, {}, [&](const std::string& reason) {
                      asked = reason;
                      return false;
                  }),
                  BatchOutcome::Kept);
        EXPECT_EQ(asked, calc.GameRefusal);
        EXPECT_EQ(test::ReadBytes(dir / "Obat001.obf"), bytes);
        EXPECT_EQ(BatchCalcOne(calc, 1, nullptr, {}, [](const std::string&) { return true; }), BatchOutcome::Done);
        fs::remove_all(dir);
    }
    // The game's own kind of file is not questioned.
    const auto dir = test::TempFolder("accepted");
    GoodFile().WriteTo(dir / "obat001.obf");
    Calculator calc;
    ASSERT_TRUE(calc.ReadObFile((dir / "obat001.obf").string()));
    EXPECT_EQ(calc.GameRefusal, "");
    fs::remove_all(dir);
}

// Returns the lowest class priced by the given routine, passing over kHqClass even if it matches,
// or -1 when there is none. The caller checks for -1 before using the result as a grid row.
int ClassOf(ClassRoutine routine)
{
    for (int cls = 0; cls < kClasses; ++cls)
        if (RoutineOfClass(false, cls) == routine && cls != kHqClass) return cls;
    return -1;
}

// Scales are three-character fields: a set that holds more is read as 999,
// so the class routines that multiply by the scale cannot overflow.
TEST(HostileScaleSets, ScalesPastTheFieldAreClampedOnLoad)
{
    const auto dir = test::TempFolder("bigscales");
    for (ClassRoutine routine : {ClassRoutine::OFFMapArty, ClassRoutine::Mortar}) {
        const int cls = ClassOf(routine);
        ASSERT_GE(cls, 0);
        ObFixture ob;
        ob.Unit(1, "GUN", cls);
        ob.Put(ob::kUnitCrew, 1, 6);

        std::string text;
        // Only the class under test gets the oversized scale; the others get 40.
        for (int i = 0; i < kClasses; ++i) text += i == cls ? "28633116\r\n" : "40\r\n";
        std::ofstream(dir / "huge.sss") << text;
        Calculator calc;
        test::LoadInto(calc, ob);
        ASSERT_TRUE(calc.LoadScaleSet((dir / "huge.sss").string()));
        EXPECT_EQ(calc.StringGridScales.Cell(cls, kScaleValue), "999");
        EXPECT_EQ(calc.ScaleOfClass(cls), 999);
        calc.CalculateAllUnits();

        // Reaches 999 by setting the cell directly, without a file, so equal costs show that the
        // loaded value was priced as exactly 999.
        Calculator reference;
        test::LoadInto(reference, ob);
        reference.StringGridScales.SetCell(cls, kScaleValue, 999);
        reference.CalculateAllUnits();
        EXPECT_EQ(calc.StringGridCosts.Cell(1, kCostCost), reference.StringGridCosts.Cell(1, kCostCost)) << cls;
        // A product that overflowed could turn negative, and a blank cell would make stoll throw.
        EXPECT_GT(std::stoll(calc.StringGridCosts.Cell(1, kCostCost)), 0) << cls;

        // An edited cell beyond the field prices as the field's largest value.
        calc.StringGridScales.SetCell(cls, kScaleValue, 2000000000);
        calc.CalculateAllUnits();
        EXPECT_EQ(calc.StringGridCosts.Cell(1, kCostCost), reference.StringGridCosts.Cell(1, kCostCost)) << cls;
    }
    std::string negative;
    // The field's three characters include the sign, so -5000 is held at -99. The cell shows that
    // value, but ScaleOfClass gives the default scale in its place.
    for (int i = 0; i < kClasses; ++i) negative += "-5000\n";
    std::ofstream(dir / "negative.sss") << negative;
    Calculator calc;
    calc.ResetScales();
    ASSERT_TRUE(calc.LoadScaleSet((dir / "negative.sss").string()));
    EXPECT_EQ(calc.StringGridScales.Cell(0, kScaleValue), "-99");
    EXPECT_EQ(calc.ScaleOfClass(0), kDefaultScale);
    fs::remove_all(dir);
}

} // namespace
} // namespace costcalc
