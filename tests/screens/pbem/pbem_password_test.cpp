// Player 2's password screen of e-mail games and the security counters, by
// scripted input: setting the initial password, no retyping, the abort
// question, proving the password in mode 1 and leaving it with Esc; no drawn
// text ever holds the password.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"
#include "platform/window_messages.h"

#include "game/core/shell/main_window.h"

#include "game/data/flow/battle_state.h"
#include "game/data/pbem/pbem.h"
#include "game/data/records/records_tables.h"

#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/pbem/pbem_password.h"

#include "tests/common/screen_fixture.h"
#include "tests/common/starter_screen.h"

namespace {

// Plays player 2's password screen from start to finish with scripted keys and clicks, then checks
// the stored password, the result and the drawn text. A test lays out its input from Start
// onwards, carrying the frame number along so that events stay in order, and calls Run before
// EnterPbemPassword, which consumes the script. The screen works on the shared gEmail,
// ScenarioState and AbortBattleFlag, and those are where its outcome is read. The counters test
// calls its drawing function directly, without input.
class PbemPasswordScreen : public StarterScreenTest {
protected:
    PbemPasswordScreen() : StarterScreenTest("pbempass") {}
    void SetUp() override
    {
        StarterScreenTest::SetUp();
        ASSERT_TRUE(LoadInterfaceSheet(kMenuBut1));
        ScenarioState.Nation[0] = 12;
        ScenarioState.Nation[1] = 11;
        AbortBattleFlag = 0;
    }
    std::uint64_t Start() { return GameWindowLayer().FrameCount() + 4; }
    // One key every third frame: the line editor reads one key a pass.
    std::uint64_t TypeSlowly(std::uint64_t frame, const char* text)
    {
        // The frame advances before each key, so the first one falls on frame + 3. The frame of
        // the last key is returned, and the caller must add to it before queuing the next event.
        for (const char* c = text; *c != '\0'; ++c) script.Key(frame += 3, *c);
        return frame;
    }
    void Run()
    {
        script.CloseAfterEnd(300);
        screen_->Script(script);
    }
    bool DrawnAnywhere(const char* text) const
    {
        for (const std::string& s : Printed())
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
    plat::ScriptedInput script;
};

constexpr std::pair<int, int> kContinueButton{275 + 20, 400 + 8}, kPasswordButton{275 + 20, 370 + 8};

TEST_F(PbemPasswordScreen, SettingTheInitialPasswordOnce)
{
    std::uint64_t f = Start();
    script.Click(f, kContinueButton.first, kContinueButton.second);  // nothing yet: no password
    script.Click(f += 6, kPasswordButton.first, kPasswordButton.second);
    // Eleven characters are typed and the last two, "12", are dropped, leaving "tigerbalm".
    f = TypeSlowly(f + 6, "tigerbalm12");  // at most 9 characters are taken
    script.Key(f += 6, plat::vk::kReturn);
    script.Click(f += 6, kPasswordButton.first, kPasswordButton.second);  // no retyping
    f = TypeSlowly(f + 6, "zz");
    script.Click(f += 10, kContinueButton.first, kContinueButton.second);
    Run();
    // A leftover character shows that mode 0 replaces the old content: the result must be
    // "tigerbalm" with no trace of the 'q'.
    gEmail.Password[1][0] = 'q';
    EXPECT_EQ(EnterPbemPassword(0), 1);
    screen_->WritePng("pbem_password_set.png");
    EXPECT_STREQ(gEmail.Password[1], "tigerbalm");
    EXPECT_EQ(gEmail.PasswordEntered[1], 1);
    EXPECT_EQ(ControlMode, 2);
    EXPECT_EQ(int{ScenarioState.PbemValue2}, 9788);
    // Searching for the first five letters also catches a partly typed password being drawn. The
    // nine asterisks below stand for one accepted character each.
    EXPECT_FALSE(DrawnAnywhere("tiger"));
    EXPECT_TRUE(DrawnAnywhere("PASSWORD: *********"));
}

TEST_F(PbemPasswordScreen, TheAbortQuestionTakesOnlyY)
{
    std::uint64_t f = Start();
    script.Key(f, plat::vk::kEscape);
    // After 'n' the screen carries on, so a second Esc is needed to bring the question back before
    // 'Y' can confirm it.
    script.Key(f += 6, 'n');  // kept
    script.Key(f += 6, plat::vk::kEscape);
    script.Key(f += 6, 'Y');
    Run();
    EXPECT_EQ(EnterPbemPassword(0), 0);
    EXPECT_EQ(AbortBattleFlag, 1);
}

TEST_F(PbemPasswordScreen, ModeOneProvesThePasswordOrLeavesOnAnEmptyAnswer)
{
    std::strcpy(gEmail.Password[1], "Leopard");
    gEmail.PasswordEntered[1] = 1;
    std::uint64_t f = Start();
    f = TypeSlowly(f, "wrong");
    script.Key(f += 6, plat::vk::kReturn);
    // The wait of 200 frames keeps the second answer well clear of the handling of the wrong one.
    f = TypeSlowly(f + 200, "LEOPARD");  // case is ignored
    script.Key(f += 6, plat::vk::kReturn);
    Run();
    EXPECT_EQ(EnterPbemPassword(1), 1);
    // A proven password is used up: both the text and its entered flag are cleared, which is why
    // the Esc case below has to store it again.
    EXPECT_EQ(gEmail.Password[1][0], '\0');
    EXPECT_EQ(gEmail.PasswordEntered[1], 0);
    EXPECT_GE(int{ScenarioState.PbemValue2}, 0);
    EXPECT_LT(int{ScenarioState.PbemValue2}, 127);
    EXPECT_FALSE(DrawnAnywhere("Leopard"));

    // Esc gives an empty answer: the screen ends as an abort instead of asking for ever.
    std::strcpy(gEmail.Password[1], "Leopard");
    // A second script is built because the first was already handed over and played. Its frame is
    // taken from the count as it stands now.
    plat::ScriptedInput esc;
    esc.Key(GameWindowLayer().FrameCount() + 4, plat::vk::kEscape);
    esc.CloseAfterEnd(300);
    screen_->Script(esc);
    EXPECT_EQ(EnterPbemPassword(1), 0);
    EXPECT_EQ(AbortBattleFlag, 1);
    // Unlike success, leaving with an empty answer keeps the stored password.
    EXPECT_STREQ(gEmail.Password[1], "Leopard");
}

TEST_F(PbemPasswordScreen, SecurityCountersByMode)
{
    ShowPbemSecurityCounters(0);
    EXPECT_TRUE(Printed().empty()) << "nothing without a password";
    std::strcpy(gEmail.Password[0], "a");
    // The counters are kept per side and printed with three digits. Loads 3 of side 0 reads "003"
    // beside that side's own "Fails: 000", while the 12 fails belong to side 1 and appear as
    // "012".
    gPbem.State.Loads[0] = 3;
    gPbem.State.Fails[1] = 12;
    gPBEMMode = 0;
    ShowPbemSecurityCounters(0);
    EXPECT_TRUE(DrawnAnywhere("Loads: 003, Quits: 000 Fails: 000"));
    EXPECT_TRUE(DrawnAnywhere("Fails: 012"));
    // Without this the "Loads" text of the first mode would still be in the list and the last
    // check would fail.
    Printed().clear();
    gPBEMMode = kPbemBasicSecurity;
    ShowPbemSecurityCounters(0);
    EXPECT_TRUE(DrawnAnywhere("Basic PBEM Security Mode"));
    EXPECT_FALSE(DrawnAnywhere("Loads"));
}

} // namespace
