// The calculator over the OB files of the starter game folder.
#include <algorithm>
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "tools/costcalc/model/batch.h"

#include "tests/costcalc/ob_fixture.h"

namespace costcalc {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> StarterObFiles()
{
    std::vector<fs::path> files;
    const fs::path folder = fs::path(KRV_GAMEFOLDER) / "game data" / "OObs";
    // With an error code the iterator does not throw on a missing folder but starts at its end.
    // The list is then empty, and the test reports that itself.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (std::regex_match(entry.path().filename().string(), std::regex("obat[0-9]{3}\\.obf"))) files.push_back(entry.path());
    // Directory order is unspecified, so sorting gives the same order of files on each run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(StarterObFiles, EveryUnitGetsAPriceAndOnlyCostsChange)
{
    const auto files = StarterObFiles();
    ASSERT_FALSE(files.empty()) << "the starter game folder has no OB files";
    const auto dir = test::TempFolder("starter");
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const fs::path copy = dir / file.filename();
        // The calculator writes back to the path it read, so it works on a copy and the starter
        // folder stays as it was.
        fs::copy_file(file, copy);
        const auto before = test::ReadBytes(copy);
        Calculator calc;
        ASSERT_TRUE(calc.ReadObFile(copy.string()));
        calc.ResetScales();
        calc.CalculateAllUnits();
        int priced = 0;
        for (int unit = 1; unit < ob::kUnits; ++unit) {
            if (calc.IsEmptyUnitSlot(unit)) continue;
            std::int32_t price = -1;
            ASSERT_TRUE(ParseInt(calc.StringGridCosts.Cell(unit, kCostScaled), price)) << "unit " << unit;
            // Free classes must come out at exactly 0; other units lie between the floor of 2 and
            // kMaxPrice.
            if (IsFreeClass(calc.UnitClass(unit))) {
                EXPECT_EQ(price, 0) << "unit " << unit;
            } else {
                EXPECT_TRUE(price >= 2 && price <= kMaxPrice) << "unit " << unit << " priced " << price;
            }
            ++priced;
        }
        // Without this, a file whose rows were all taken for empty would pass with nothing
        // checked.
        EXPECT_GT(priced, 0);
        ASSERT_TRUE(calc.WriteObFile());
        const auto after = test::ReadBytes(copy);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            // The cost block runs from offset up to, but not including, End(); bytes on either
            // side must match.
            if (i >= ob::kUnitCost.offset && i < ob::kUnitCost.End()) continue;
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }

        // Priced again from its own saved prices, the file does not change.
        Calculator again;
        ASSERT_TRUE(again.ReadObFile(copy.string()));
        again.ResetScales();
        again.CalculateAllUnits();
        ASSERT_TRUE(again.WriteObFile());
        // The second pass starts with the new prices in the cost fields, so equality shows that an
        // old price does not feed into the next one.
        EXPECT_EQ(test::ReadBytes(copy), after);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace costcalc
