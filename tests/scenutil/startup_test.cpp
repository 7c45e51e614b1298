// The program's start-up: the game's own start of the game state in the
// game folder, after which a scenario loads. Run in a child process, since
// a failed start-up ends the process the way the game's does.
#include <cstdlib>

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

} // namespace
