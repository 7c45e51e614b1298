// What start-up must install before a game runs: the display roles and the
// formation repair's set-up services. One left out is named, and start-up
// refuses to go on without it.
#include <string>

#include <gtest/gtest.h>

#include "game/data/display/display_roles.h"
#include "game/data/ob/formation_numbers.h"

#include "game/rules/units/unit_creation.h"

#include "game/app/shell/startup.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

// The computer's hooks, the game's roles and the set-up services installed
// as start-up installs them; the services are taken away again after, as the
// other cases run without them.
class StartUpServices : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        InstallFormationServices();
    }
    void TearDown() override
    {
        SetFormationServices(FormationServices{});
        BattleTest::TearDown();
    }
    screen_test::HeadlessScreen screen_;  // the game's roles, as start-up installs them
};

TEST_F(StartUpServices, WithEverythingStartUpInstallsNothingIsMissing)
{
    EXPECT_EQ(MissingRuleHookMessage(), "");
}

TEST_F(StartUpServices, ADisplayRoleLeftOutIsNamed)
{
    const DisplayRoles game = InstalledDisplayRoles();
    const struct {
        DisplayRoles roles;
        const char* message;
    } cases[] = {
        {{nullptr, game.messages, game.phases, game.sounds, game.frames},
         "The map effects display role was not installed at start-up.\n"},
        {{game.map, nullptr, game.phases, game.sounds, game.frames},
         "The messages display role was not installed at start-up.\n"},
        {{game.map, game.messages, nullptr, game.sounds, game.frames},
         "The phase screens display role was not installed at start-up.\n"},
        {{game.map, game.messages, game.phases, nullptr, game.frames},
         "The sounds display role was not installed at start-up.\n"},
        {{game.map, game.messages, game.phases, game.sounds, nullptr},
         "The frames display role was not installed at start-up.\n"},
    };
    for (const auto& c : cases) {
        const DisplayRoles previous = InstallDisplayRoles(c.roles);
        EXPECT_EQ(MissingRuleHookMessage(), c.message);
        InstallDisplayRoles(previous);
    }
    EXPECT_EQ(MissingRuleHookMessage(), "");
}

TEST_F(StartUpServices, AFormationServiceLeftOutIsNamed)
{
    FormationServices none;
    SetFormationServices(none);
    EXPECT_EQ(MissingRuleHookMessage(), "The formation service CreateLeader was not installed at start-up.\n");
    InstallFormationServices();
    FormationServices half;
    half.CreateLeader = CreateLeader;
    SetFormationServices(half);
    EXPECT_EQ(MissingRuleHookMessage(),
              "The formation service RenumberFormationMembers was not installed at start-up.\n");
    InstallFormationServices();
    EXPECT_EQ(MissingRuleHookMessage(), "");
}

} // namespace
