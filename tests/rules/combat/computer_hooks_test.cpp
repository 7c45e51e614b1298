// The computer's answers reach the combat rules below it only through the
// hooks start-up installs: start-up names a missing one, and a rule that
// would call it stops instead of going on without the computer's answer.
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/data/ob/formation_numbers.h"

#include "game/rules/combat/computer_hooks.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/units/unit_creation.h"

#include "game/app/shell/startup.h"

#include "tests/common/battle_test.h"
#include "tests/common/recording_display.h"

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
    // The display roles and the set-up services start-up installs as well.
    RecordingDisplay display;
    InstallFormationServices();
    EXPECT_EQ(MissingRuleHookMessage(), "");
    SetFormationServices(FormationServices{});  // the other cases run without them
}

TEST_F(ComputerHooksTest, AMissingHookIsNamedAtStartUpAndItsCallStops)
{
    ComputerHooks noReaction = InstalledComputerHooks();
    noReaction.reactToActivity = nullptr;
    struct Case {
        const char* what;
        ComputerHooks hooks;
        const char* named;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"no answer to activity", noReaction, "activity reaction", [] { ReactToActivityAtHex(20, 20, 60, 0); }},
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
