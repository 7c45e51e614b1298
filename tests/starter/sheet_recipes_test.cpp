/*
 * Runs short sheet recipes through BuildInterfaceSheets and checks the frames that come out: their
 * count, size and pixels. Each test hands its recipe text to Build, which stores it in a temporary
 * file, because the builder reads a path, and passes one fixed flag row along with it.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "formats/file_io.h"

#include "starter/builder/sheets.h"

namespace {

// The name holds the process id, so test processes running side by side do not overwrite each
// other's recipe. The file is removed whether or not the build succeeds.
bool Build(const std::string& recipe, std::vector<starter::SheetFile>& out, std::string& error)
{
    const std::string path = (std::filesystem::temp_directory_path() / ("krv_recipe_" + std::to_string(::getpid()))).string();
    EXPECT_TRUE(fmt::WriteFileAtomic(path, recipe));
    starter::FlagRow flag;
    flag.buttonFrame = 3;
    flag.smallFrame = 2;
    flag.style = "v";
    const bool ok = starter::BuildInterfaceSheets(path, {flag}, out, error);
    std::remove(path.c_str());
    return ok;
}

TEST(SheetRecipes, LaterLinesDrawOverEarlierOnes)
{
    std::vector<starter::SheetFile> files;
    std::string error;
    // The buttons fill frames 5 to 10 at width 30. The flag row then draws from its buttonFrame 3
    // up to frame 7 at width 44, so frames 5 to 7 change hands.
    ASSERT_TRUE(Build("sheet a.shp 12 10 8\nbuttons 5 30 6 left\nflagbuttons\nsmallflags f.shp\n", files, error)) << error;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, "game data/graphics/a.shp");
    ASSERT_EQ(files[0].sheet.size(), 12u);
    EXPECT_EQ(files[0].sheet[0].width, 10);
    EXPECT_EQ(files[0].sheet[3].width, 44) << "the flag button starts at its frame";
    EXPECT_EQ(files[0].sheet[7].width, 44);
    EXPECT_EQ(files[0].sheet[8].width, 30) << "what the flag did not cover keeps the button";
    // The flag's smallFrame is 2, so the sheet must reach from frame 0 to 2.
    EXPECT_EQ(files[1].sheet.size(), 3u);
}

TEST(SheetRecipes, BadLinesAreReported)
{
    // In turn: buttons before any sheet, a sheet of no frames, and an unknown option, picture and
    // command.
    for (const char* bad : {"buttons 0 10 10\n", "sheet a.shp 0 10 10\n", "sheet a.shp 5 10 10\nbuttons 0 5 5 sideways\n",
                            "sheet a.shp 5 10 10\npicture 0 moon\n", "sheet a.shp 5 10 10\nwobble\n"}) {
        std::vector<starter::SheetFile> files;
        std::string error;
        EXPECT_FALSE(Build(bad, files, error)) << bad;
        EXPECT_NE(error.find("bad line"), std::string::npos) << error;
    }
}

} // namespace

namespace {

TEST(SheetRecipes, KeyButtonsShowTheirTextAndDifferByIt)
{
    std::vector<starter::SheetFile> files;
    std::string error;
    ASSERT_TRUE(Build("sheet a.shp 20 10 8\nkeybuttons 0 30 26 N\nkeybuttons 5 30 26 P\nbuttons 10 30 26\n", files, error))
        << error;
    const auto& sheet = files[0].sheet;
    ASSERT_EQ(sheet.size(), 20u);
    EXPECT_EQ(sheet[0].width, 30);
    EXPECT_EQ(sheet[4].height, 26);
    EXPECT_NE(sheet[0].pixels, sheet[5].pixels) << "N and P look different";
    EXPECT_NE(sheet[0].pixels, sheet[10].pixels) << "the key is drawn on the plain button";
    EXPECT_NE(sheet[0].pixels, sheet[1].pixels) << "the highlighted state shows";
    // The key text is missing in the first recipe and too long in the second.
    for (const char* bad : {"sheet a.shp 5 10 10\nkeybuttons 0 10 10\n", "sheet a.shp 5 10 10\nkeybuttons 0 10 10 LONG\n"}) {
        std::vector<starter::SheetFile> out;
        EXPECT_FALSE(Build(bad, out, error)) << bad;
    }
}

} // namespace
