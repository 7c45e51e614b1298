// The program's start-up: the game's own start of the game state in the
// game folder, after which a scenario loads. Run in a child process, since
// a failed start-up ends the process the way the game's does.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "formats/game_path.h"

#include "tools/scenutil/model/session.h"

#include "tests/common/scratch_folders.h"

#include "scenutil_fixture.h"

using namespace scenutil;

namespace {

class Startup : public ScenutilTest {};

// Starts the game state in the folder, as the program does; what it was told, empty when it started.
std::string StartUpMessageIn(const std::filesystem::path& folder)
{
    std::filesystem::current_path(folder);
    fmt::SetGameBaseFolder(folder.string());
    try {
        StartGameCore();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

TEST_F(Startup, TheGameStateStartsInTheGameFolderAndAScenarioLoads)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartGameCore();
            Session s;
            const bool loaded = s.LoadAndFill(1) && s.Grid().Problem();
            std::exit(loaded ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Outside a complete game folder the utility says which start-up files it misses and leaves nothing
// behind: the game's start-up, which would end the process silently, is never reached.
TEST_F(Startup, OutsideAGameFolderItSaysWhatIsMissingAndLeavesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path empty = std::filesystem::temp_directory_path() /
                                        ("krv_scenutil_empty_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    krv_test::RemoveIfADeathTestChildExits(empty);
    // In a child: the game's own start-up, were it reached, would end the process.
    EXPECT_EXIT(
        {
            const std::string message = StartUpMessageIn(empty);
            const bool told = message.find("not a complete Karvoden game folder") != std::string::npos &&
                              message.find("game data/fonts/font1.dat") != std::string::npos &&
                              message.find("palette.lbm") != std::string::npos;
            std::exit(told && std::filesystem::is_empty(empty) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove_all(empty);
}

// A start-up file present but unreadable is named too, and again nothing is left behind.
TEST_F(Startup, ADamagedStartUpFileIsNamedAndNothingIsLeft)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("krv_scenutil_damaged_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    krv_test::RemoveIfADeathTestChildExits(folder);
    const fs::path game(KRV_GAMEFOLDER);
    for (const char* sub : {"game data/fonts", "game data/pictures/interface"}) {
        fs::create_directories(folder / sub);
        fs::copy(game / sub, folder / sub, fs::copy_options::recursive);
    }
    for (const auto& e : fs::directory_iterator(game / "game data/graphics"))
        if (e.path().extension() == ".shp" || e.path().extension() == ".SHP") {
            fs::create_directories(folder / "game data/graphics");
            fs::copy_file(e.path(), folder / "game data/graphics" / e.path().filename());
        }
    fs::resize_file(folder / "game data/fonts/font1.dat", 0);
    EXPECT_EXIT(
        {
            const std::string message = StartUpMessageIn(folder);
            const bool told = message.find("damaged") != std::string::npos &&
                              message.find("game data/fonts/font1.dat") != std::string::npos &&
                              message.find("font2.dat") == std::string::npos;
            std::exit(told && !fs::exists(folder / "PBEMPaths.txt") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    fs::remove_all(folder);
}

} // namespace
