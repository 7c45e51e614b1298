// The visibility the battle set-up rolls, draw by draw.
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/screens/setup/battle_setup.h"

namespace {

TEST(SetupVisibility, RollsItsDrawsInOrder)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> draws;
        int visibility;
        std::vector<std::int32_t> requests;
    };
    // The first two cases share nine draws and part at the tenth, Random(6): a 0 brings the last
    // chance with two more draws, a 1 leaves 32. The third case never asks for Random(6).
    const Case cases[] = {
        {"a low roll that the last chance lifts to 70 and more",
         {3, 5, 2, 3, 4, 0, 0, 6, 1, 0, 2, 4},
         3 + 4 + 70,
         {10, 20, 10, 5, 10, 5, 2, 10, 2, 6, 10, 10}},
        {"a low roll that stays", {3, 5, 2, 3, 4, 0, 0, 6, 1, 1}, 32, {10, 20, 10, 5, 10, 5, 2, 10, 2, 6}},
        {"55 and more takes no last chance",
         {9, 19, 9, 4, 9, 4, 9, 0, 9, 0, 9},
         87,
         {10, 20, 10, 5, 10, 5, 10, 2, 10, 2, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRandom draws(c.draws);
        EXPECT_EQ(int{RollSetupVisibility()}, c.visibility);
        EXPECT_EQ(draws.Requests(), c.requests);
        // Each case lists exactly as many draws as requests, so one request too many would run
        // past the script.
        EXPECT_FALSE(draws.Exhausted());
    }
}

} // namespace
