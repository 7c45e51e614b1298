/*
 * Drives palette cycling by hand and reads the colours back from the platform palette. The fixture
 * loads 256 distinct colours and clears the global cycle state, so a test can tell from an entry's
 * colour which index it came from. Two tests step, stop and poll that state. The other two check
 * how the range table is parsed from text and read from disk, and the one that reads from disk
 * resets the state itself because it runs without the fixture.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/draw_surface.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/palette_cycle.h"

namespace {

// Red carries the index, so no two indices share a colour: Colour(240) is {240, 15, 7} and
// Colour(241) is {241, 14, 7}.
plat::Rgb Colour(int i) { return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7}; }

class PaletteCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 256; ++i) gGamePalette[i] = Colour(i);
        SetGamePalette();
        gPaletteCycle = PaletteCycleState{};
    }
    void TearDown() override { gPaletteCycle = PaletteCycleState{}; }
};

TEST_F(PaletteCycleTest, TheFirstTickUsesUpTheDelayThenRangesRotate)
{
    StartPaletteCycling();
    EXPECT_TRUE(gPaletteCycle.cyclingOn);
    EXPECT_EQ(gPaletteCycle.startDelay, 1);
    // This step is spent on the start delay of 1, so the offset has not moved yet.
    StepPaletteCycle();
    EXPECT_EQ(gPaletteCycle.ranges[0].offset, 0);

    StepPaletteCycle();  // offset 0: every index in its own colour
    for (int c = 240; c <= 243; ++c) EXPECT_EQ(plat::GetPaletteEntry(c), Colour(c));
    EXPECT_EQ(gPaletteCycle.ranges[0].offset, 1);

    // A step paints with the current offset and then advances it. This one paints with offset 1:
    // each index takes its lower neighbour's colour, and 240 takes that of 243.
    StepPaletteCycle();
    EXPECT_EQ(plat::GetPaletteEntry(241), Colour(240));
    EXPECT_EQ(plat::GetPaletteEntry(242), Colour(241));
    EXPECT_EQ(plat::GetPaletteEntry(243), Colour(242));
    EXPECT_EQ(plat::GetPaletteEntry(240), Colour(243));
    EXPECT_EQ(plat::GetPaletteEntry(118), Colour(117)) << "range 117..119 turns too";
    EXPECT_EQ(plat::GetPaletteEntry(100), Colour(100)) << "outside every range";

    // Five painting steps in all once these are done: 5 mod 4 leaves 1 for the first range, and 2
    // fits a range of three.
    for (int i = 0; i < 3; ++i) StepPaletteCycle();
    EXPECT_EQ(gPaletteCycle.ranges[0].offset, 1) << "wraps at the length";
    EXPECT_EQ(gPaletteCycle.ranges[5].offset, 2);
}

TEST_F(PaletteCycleTest, StoppingRestoresThePaletteAndKeepsOffsets)
{
    // A colour that is not in the game palette, so a restore would show.
    plat::SetPaletteEntry(240, {1, 2, 3});
    StopPaletteCycling();  // off already: the palette is not touched
    EXPECT_EQ(plat::GetPaletteEntry(240), (plat::Rgb{1, 2, 3}));

    StartPaletteCycling();
    StepPaletteCycle();
    StepPaletteCycle();
    StepPaletteCycle();
    StopPaletteCycling();
    EXPECT_EQ(plat::GetPaletteEntry(241), Colour(241));
    EXPECT_EQ(gPaletteCycle.ranges[0].offset, 2);
    PaletteTimerProc();  // cycling off: the timer does nothing
    EXPECT_EQ(plat::GetPaletteEntry(241), Colour(241));
}

TEST(PaletteCycleFile, EntriesAreReplacedUntilTheFirstBadGroup)
{
    const PaletteCycleTable defaults = DefaultPaletteCycleTable();
    struct Case {
        const char* text;
        int replaced;
    };
    // A group is first index, last index, length and offset; the offset must stay below the
    // length.
    const Case cases[] = {
        {"1 4 4 0\n10 12 3 1\n20 29 10 9\n", 3},
        {"", 0},
        {"garbage\n", 0},
        {"1 4 4\n", 0},                    // truncated
        {"1 4 4 0\n5 6 x 0\n9 9 1 0\n", 1},  // the bad line stops the reading
        {"250 300 51 0\n", 0},            // beyond the palette
        {"10 12 3 3\n", 0},               // offset outside its range
        {"10 12 0 0\n", 0},               // no length
        {"0 3 9 8\n", 0},                 // would rotate below index 0
        {"-1 3 4 0\n", 0},
        {"1 4 4 0 7 8 2 1\n", 2},         // numbers count, not lines
    };
    for (const Case& c : cases) {
        PaletteCycleTable table = defaults;
        EXPECT_EQ(ParsePaletteCycleTable(c.text, table), c.replaced) << c.text;
        // A refused group must leave its own entry and the later ones at their defaults.
        for (int i = c.replaced; i < kPaletteCycleRangeCount; ++i) EXPECT_EQ(table[i], defaults[i]) << c.text;
    }
    PaletteCycleTable table = defaults;
    ParsePaletteCycleTable("1 4 4 0\n10 12 3 1\n20 29 10 9\n", table);
    EXPECT_EQ(table[2], (PaletteCycleRange{20, 29, 10, 9}));
}

TEST(PaletteCycleFile, ReadFromTheGameFolderOrLeftAlone)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("krv_cycle_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "game data");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    gPaletteCycle = PaletteCycleState{};
    ReadPaletteCycleTable();
    EXPECT_EQ(gPaletteCycle.ranges, DefaultPaletteCycleTable());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next read.
    std::ofstream("game data/cycle.dat") << "100 103 4 2\n";
    ReadPaletteCycleTable();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(gPaletteCycle.ranges[0], (PaletteCycleRange{100, 103, 4, 2}));
    EXPECT_EQ(gPaletteCycle.ranges[1], DefaultPaletteCycleTable()[1]);
    gPaletteCycle = PaletteCycleState{};
}

} // namespace
