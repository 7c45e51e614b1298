// The computer's answers reach the combat rules below it only through the
// hooks start-up installs: start-up names a missing one, and a rule that
// would call it stops instead of going on without the computer's answer.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/app/shell/startup.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/rules/computer/computer_turn.h"
#include "tests/common/battle_test.h"

namespace {

class ComputerHooksTest : public BattleTest {
protected:
    void TearDown() override
    {
        InstallComputerHooks();  // no later case starts with a hook taken away
        BattleTest::TearDown();
    }
};

TEST_F(ComputerHooksTest, StartUpInstallsEveryHook)
{
    SetComputerHooks({});
    EXPECT_NE(MissingComputerHook(), nullptr);
    InstallComputerHooks();
    EXPECT_EQ(MissingComputerHook(), nullptr);
    EXPECT_EQ(MissingRuleHookMessage(), "");
}

TEST_F(ComputerHooksTest, AMissingHookIsNamedAtStartUpAndItsCallStops)
{
    ComputerHooks noReaction = InstalledComputerHooks();
    noReaction.reactToActivity = nullptr;
    ComputerHooks noKeys = InstalledComputerHooks();
    noKeys.hotkeys = nullptr;
    struct Case {
        const char* what;
        ComputerHooks hooks;
        const char* named;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"no answer to activity", noReaction, "activity reaction", [] { ReactToActivityAtHex(20, 20, 60, 0); }},
        {"no hot keys", noKeys, "hot-key", [] { PollComputerHotkeys(); }},
    };
    for (const Case& c : cases) {
        SetComputerHooks(c.hooks);
        ASSERT_NE(MissingComputerHook(), nullptr) << c.what;
        EXPECT_STREQ(MissingComputerHook(), c.named) << c.what;
        EXPECT_NE(MissingRuleHookMessage().find(c.named), std::string::npos) << c.what;
        try {
            c.call();
            ADD_FAILURE() << c.what << ": the call went on without its hook";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

} // namespace
