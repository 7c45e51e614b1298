// The op-fire presets of "game data\opfire.INI": defaults, switches, clamps,
// preset numbers outside 1..3, write and read back, a failed write.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/data/save/opfire_presets.h"

#include "tests/common/battle_test.h"
#include "tests/common/failing_writes.h"

namespace {

// Sets the whole record, reserved bytes included, to one value, so that a field the code under
// test leaves alone can be told from one it writes.
OpFireFilterRecord Filled(std::uint8_t byte)
{
    OpFireFilterRecord r;
    std::memset(&r, byte, sizeof r);
    return r;
}

TEST(OpFirePresets, AMissingSectionGivesTheDefaults)
{
    // The file has a section for preset 1 alone, so reading preset 2 must fall back to defaults
    // and not pick up the 7 of the other section.
    const fmt::Profile profile = fmt::Profile::FromText("[opfire1]\nAFVArmourMin=7\n");
    OpFireFilterRecord r = Filled(0x5A);
    ReadOpFirePresetFrom(profile, 2, r);
    EXPECT_EQ(r.AFVArmourMin, 0);
    EXPECT_EQ(r.AFVArmourMax, 255);
    EXPECT_EQ(r.AFVEngagementRange, 66);
    EXPECT_EQ(r.InfEngagementRange, 9);
    EXPECT_EQ(r.SoftVehicleEngagementRange, 11);
    EXPECT_EQ(r.ATGEngagementRange, 0);
    // A flag left unread would still hold 0x5A and add 90 to the sum, so one check covers all
    // five.
    EXPECT_EQ(r.CircleEngageAFV + r.CircleEngageInfantry + r.CircleEngageSoftVehicles + r.CircleEngageATG + r.AAAHold, 0);
    EXPECT_EQ(int{r.OverwatchX}, -1);
    EXPECT_EQ(int{r.OverwatchY}, -1);
    EXPECT_EQ(int{r.OverwatchRadius}, 0);
    EXPECT_EQ(r.FilterFlag, 0);
    for (std::uint8_t b : r.Reserved) EXPECT_EQ(b, 0x5A) << "the reserved bytes are not touched";
}

TEST(OpFirePresets, SwitchesAreOnlyOneAndValuesStayInTheirByte)
{
    // A switch counts as on for exactly 1, so the 2 gives 0. Numbers are clamped to 0..255, which
    // turns 300 into 255 and -4 into 0.
    const fmt::Profile profile = fmt::Profile::FromText(
        "[opfire3]\nCircleEngageAFV=2\nAAAHold=1\nAFVEngagementRange=300\nInfEngagementRange=-4\n");
    OpFireFilterRecord r = Filled(0);
    ReadOpFirePresetFrom(profile, 3, r);
    EXPECT_EQ(r.CircleEngageAFV, 0);
    EXPECT_EQ(r.AAAHold, 1);
    // 300 would keep its low byte 44, a range unlike what was asked.
    EXPECT_EQ(r.AFVEngagementRange, 255);
    EXPECT_EQ(r.InfEngagementRange, 0);
}

class OpFirePresetFile : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("krv_opfire_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "game data");
        fmt::SetGameBaseFolder(folder_.string());
    }
    void TearDown() override
    {
        std::filesystem::permissions(folder_ / "game data", std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
        BattleTest::TearDown();
    }
    std::filesystem::path folder_;
};

TEST_F(OpFirePresetFile, WrittenPresetsReadBackAndOtherNumbersDoNothing)
{
    OpFireFilterRecord r = Filled(0);
    r.AFVArmourMin = 20;
    r.AFVArmourMax = 140;
    r.AFVEngagementRange = 30;
    r.CircleEngageATG = 5;  // any nonzero flag is written as 1
    r.FilterFlag = 1;
    r.OverwatchX = 12;
    ASSERT_TRUE(WriteOpFirePreset(1, r));
    EXPECT_FALSE(WriteOpFirePreset(0, r));
    EXPECT_FALSE(WriteOpFirePreset(4, r));
    // The file is read after all three writes, so a section made by the refused numbers 0 or 4
    // would show in it.
    std::stringstream text;
    text << std::ifstream(folder_ / "game data" / "opfire.INI").rdbuf();
    EXPECT_NE(text.str().find("[opfire1]"), std::string::npos);
    EXPECT_EQ(text.str().find("[opfire0]"), std::string::npos);
    EXPECT_EQ(text.str().find("[opfire4]"), std::string::npos);
    EXPECT_EQ(text.str().find("FilterFlag"), std::string::npos) << "flag and overwatch are not stored";

    // The 0x11 fill stands for no value expected below, so a field the read skipped would show as
    // 17.
    OpFireFilterRecord back = Filled(0x11);
    ReadOpFirePreset(1, back);
    EXPECT_EQ(back.AFVArmourMin, 20);
    EXPECT_EQ(back.AFVArmourMax, 140);
    EXPECT_EQ(back.AFVEngagementRange, 30);
    EXPECT_EQ(back.CircleEngageATG, 1);
    // The 12 given to the write is not in the file, so the read sets the default.
    EXPECT_EQ(int{back.OverwatchX}, -1);
    // The comparison covers every byte of the record: a refused preset number must not even put
    // defaults into it.
    const OpFireFilterRecord before = back;
    ReadOpFirePreset(0, back);
    ReadOpFirePreset(4, back);
    EXPECT_EQ(std::memcmp(&before, &back, sizeof back), 0);
}

TEST_F(OpFirePresetFile, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    // A folder that cannot hold the file (here a plain file in its place) fails for anyone.
    const auto blocked = folder_ / "blocked";
    std::ofstream(blocked) << "x";
    // With a plain file as the base folder no path below it can exist, whatever rights the user
    // has.
    fmt::SetGameBaseFolder(blocked.string());
    EXPECT_FALSE(WriteOpFirePreset(1, Filled(0)));
    fmt::SetGameBaseFolder(folder_.string());

    // A write that fails half-way keeps the file that was there.
    std::ofstream(folder_ / "game data" / "opfire.INI") << "[opfire2]\nAAAHold=1\n";
    // Declared outside the block so that the result is checked after the limit on file growth has
    // ended with its object.
    bool written = true;
    {
        const krv_test::NoFileGrowth full;
        written = WriteOpFirePreset(2, Filled(0));
    }
    EXPECT_FALSE(written);
    std::stringstream text;
    text << std::ifstream(folder_ / "game data" / "opfire.INI").rdbuf();
    // The whole text is compared, so a shortened or half-replaced file fails as well as a missing
    // one.
    EXPECT_EQ(text.str(), "[opfire2]\nAAAHold=1\n");
}

} // namespace
