// The program's start-up: the game's own start of the game state in the
// game folder, after which a scenario loads. Run in a child process, since
// a failed start-up ends the process the way the game's does.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "formats/game_path.h"
#include "scenutil_fixture.h"
#include "tools/scenutil/model/session.h"

using namespace scenutil;

namespace {

class Startup : public ScenutilTest {};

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
    // In a child: the game's own start-up, were it reached, would end the process.
    EXPECT_EXIT(
        {
            std::filesystem::current_path(empty);
            fmt::SetGameBaseFolder(empty.string());
            std::string message;
            try {
                StartGameCore();
            } catch (const std::exception& e) {
                message = e.what();
            }
            const bool told = message.find("not a complete Karvoden game folder") != std::string::npos &&
                              message.find("game data/fonts/font1.dat") != std::string::npos &&
                              message.find("palette.lbm") != std::string::npos;
            std::exit(told && std::filesystem::is_empty(empty) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove_all(empty);
}

} // namespace
