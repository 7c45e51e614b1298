// Who plays each side and the password rules, without a screen: the mask
// table, the case-blind match, and the screens' headless paths.
#include <cstring>

#include <gtest/gtest.h>

#include "game/data/pbem/pbem.h"
#include "game/data/records/records_tables.h"

#include "game/rules/units/player_control_rules.h"

#include "game/screens/flow/battle_driver.h"
#include "game/screens/flow/turn_menus.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/setup/player_control.h"

#include "tests/common/battle_test.h"

namespace {

class PlayerControlRules : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        Clear();
    }
    void TearDown() override
    {
        Clear();
        BattleTest::TearDown();
    }
    static void Clear()
    {
        std::memset(&gEmail, 0, sizeof gEmail);
        ScenarioState = ScenarioRecord{};
        ControlMode = 0;
        ComputerSide[0] = ComputerSide[1] = 0;
        PbemSetUp = 0;
        ResetTurnMenuHooks();
    }
};

TEST_F(PlayerControlRules, MasksAndModes)
{
    struct Case {
        std::int16_t mask, mode;
        std::uint8_t side0, side1;
    };
    const Case cases[] = {{0, 2, 0, 0}, {1, 0, 1, 0}, {2, 1, 0, 1}, {3, 3, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ControlModeByMask[c.mask], c.mode);
        EXPECT_EQ(MaskOfControlMode(c.mode), c.mask);
        std::uint8_t sides[2] = {9, 9};
        ComputerSidesOfMask(c.mask, sides);
        EXPECT_EQ(sides[0], c.side0);
        EXPECT_EQ(sides[1], c.side1);
    }
    EXPECT_EQ(MaskOfControlMode(7), 2);  // a mode from nowhere: side 1 the computer's
    EXPECT_EQ(MaskOfControlMode(-1), 2);
}

TEST_F(PlayerControlRules, PasswordsMatchLetterForLetterWithoutRegardToCase)
{
    struct Case {
        const char* typed;
        const char* stored;
        bool match;
    };
    const Case cases[] = {{"Tiger", "tiger", true},   {"TIGER", "tIgEr", true}, {"tige", "tiger", false},
                          {"tigers", "tiger", false}, {"", "tiger", false},     {"tiger", "", false},
                          {"a1-b", "A1-B", true},     {"abc", "abd", false}};
    for (const Case& c : cases) EXPECT_EQ(PasswordMatches(c.typed, c.stored), c.match) << c.typed << " " << c.stored;
    // Ten bytes without their zero (a damaged file) match nothing, not even themselves.
    char damaged[10];
    std::memset(damaged, 'a', sizeof damaged);
    EXPECT_FALSE(PasswordMatches("aaaaaaaaaa", damaged));
    EXPECT_FALSE(PasswordMatches("aaaaaaaaa", damaged));
    EXPECT_FALSE(PasswordMatches(nullptr, "x"));
}

TEST_F(PlayerControlRules, AnEmailGameIsOneWhereEitherSideHasAPassword)
{
    EXPECT_FALSE(IsEmailGame());
    std::strcpy(gEmail.Password[1], "b");
    EXPECT_TRUE(IsEmailGame());
    EXPECT_FALSE(HasPassword(0));
    EXPECT_EQ(PasswordLength(1), 1u);
    std::memset(gEmail.Password[0], 'x', sizeof gEmail.Password[0]);  // no zero: nine count
    EXPECT_EQ(PasswordLength(0), 9u);
    ClearPassword(0);
    for (char c : gEmail.Password[0]) EXPECT_EQ(c, '\0');
}

TEST_F(PlayerControlRules, HeadlessTheStartingChoiceStandsAndTwoHumansAtTurnZeroGoToSide1sPurchase)
{
    // No window and no script: nobody can choose.
    PlayerControlScreen(-1);
    EXPECT_EQ(ControlMode, 1);
    EXPECT_EQ(ComputerSide[1], 1);
    EXPECT_EQ(gEmail.ControlSet, 1);

    gEmail.SavedControlMode = 2;
    ScenarioState.BattlePhase = PhaseSide0Turn;
    PbemSetUp = 1;
    PlayerControlScreen(-1);
    EXPECT_EQ(ControlMode, 2);
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Purchase);
    EXPECT_EQ(PbemSetUp, 0);

    // A stored scenario between two humans: the security menu leaves side 0
    // without a password headless, so side 0's turn starts.
    std::strcpy(gEmail.Password[0], "gone");
    PlayerControlScreen(-11);
    EXPECT_EQ(PbemSetUp, 1);
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide0Turn);
    EXPECT_FALSE(HasPassword(0));
}

TEST_F(PlayerControlRules, OpeningTheSecurityMenuErasesThePasswordExceptATournamentsSide1)
{
    ControlMode = 1;
    std::strcpy(gEmail.Password[0], "one");
    gEmail.PasswordEntered[0] = 1;
    SecurityMenu(0);
    EXPECT_FALSE(HasPassword(0));
    EXPECT_EQ(gEmail.PasswordEntered[0], 0);

    // A tournament's side 1 keeps its password when the password screen refuses.
    ScenarioState.PbemValue2 = kTournamentValue;
    std::strcpy(gEmail.Password[1], "two");
    SecurityMenu(1);
    EXPECT_STREQ(gEmail.Password[1], "two");
    SecurityMenu(0);  // side 0 of a tournament is cleared as ever
    EXPECT_FALSE(HasPassword(0));
}

TEST_F(PlayerControlRules, HeadlessMenusRefuseASideWithAPasswordAndOtherwiseGoStraightOn)
{
    static int orders = 0, deploys = 0;
    orders = deploys = 0;
    TurnMenuHooks().OrdersPhaseScreen = [](std::int16_t) { ++orders; };
    TurnMenuHooks().DeploymentScreen = [](std::int16_t) { ++deploys; };
    ControlMode = 2;
    EXPECT_TRUE(OrdersPhaseMenu(0));
    EXPECT_TRUE(DeployPhaseMenu(1));
    std::strcpy(gEmail.Password[1], "two");
    EXPECT_FALSE(OrdersPhaseMenu(1));
    EXPECT_FALSE(DeployPhaseMenu(1));
    EXPECT_FALSE(AskPlayerPassword(1));
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(deploys, 1);
    // Against the computer from turn 2 on the orders screen opens at once, password or not.
    ControlMode = 0;
    ScenarioState.Turn = 2;
    EXPECT_TRUE(OrdersPhaseMenu(1));
    EXPECT_EQ(orders, 2);
}

} // namespace
