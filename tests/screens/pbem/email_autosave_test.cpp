// The e-mail auto-save: written when forced or when either side has a
// password, into the game's e-mail slot, and a refused write is reported.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/pbem/pbem.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "game/view/toolkit/text_output.h"

#include "game/screens/flow/battle_driver.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/setup/player_control.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace fs = std::filesystem;

namespace {

class EmailAutoSave : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        std::memset(&gEmail, 0, sizeof gEmail);
        ScenarioState = ScenarioRecord{};
        ScenarioState.Nation[0] = 12;
        ScenarioState.Nation[1] = 11;
        ScenarioState.Turn = 4;
        ControlMode = 2;
        CurrentSaveSlot = 7;
        // The map size start-up gives a battle: the writer refuses a save the loader would.
        MapWidth = 40;
        MapHeight = 40;
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        std::memset(&gEmail, 0, sizeof gEmail);
        ScenarioState = ScenarioRecord{};
        ControlMode = 0;
        CurrentSaveSlot = 0;
        BattleTest::TearDown();
    }
    static fs::path File() { return SaveFileName(SaveTypeEmail, 7, 0); }
    screen_test::StarterFolder folder{"autosave"};
};

TEST_F(EmailAutoSave, ByForceAndByPasswords)
{
    struct Case {
        const char* name;
        const char* password0;
        const char* password1;
        bool force;
        bool written;
    };
    const Case cases[] = {
        {"nothing to send", "", "", false, false},
        {"forced", "", "", true, true},
        {"side 0 alone", "one", "", false, true},  // a tournament whose side 1 aborted: saved all the same
        {"side 1 alone", "", "two", false, true},
        {"both", "one", "two", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(&gEmail, 0, sizeof gEmail);
        std::strcpy(gEmail.Password[0], c.password0);
        std::strcpy(gEmail.Password[1], c.password1);
        fs::remove(File());
        EXPECT_TRUE(AutoSaveEmailGame(1, c.force));
        EXPECT_EQ(fs::exists(File()), c.written);
    }
}

TEST_F(EmailAutoSave, ARefusedWriteIsReportedAndShown)
{
    static std::vector<std::string> printed;
    printed.clear();
    SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
        if (t != nullptr) printed.emplace_back(t);
    });
    // The e-mail folder is a plain file: nothing can be written under it.
    fs::remove_all("PBEM Games");
    std::ofstream("PBEM Games") << "in the way";
    std::strcpy(gEmail.Password[0], "one");
    screen_test::HeadlessScreen screen;
    plat::ScriptedInput script;
    script.CloseAfterEnd(50);
    screen.Script(script);
    EXPECT_FALSE(AutoSaveEmailGame(0, false));
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), SaveFileError());
    EXPECT_NE(printed.back().find("File save failed"), std::string::npos);
    fs::remove("PBEM Games");
}

TEST_F(EmailAutoSave, ATournamentWhoseSide1HasNoPasswordIsSavedAfterSide1Deploys)
{
    // Forces preset, side 0's password set, side 1 none: the driver returns to
    // the menu after this step, so the game must be on its way to side 0.
    std::strcpy(gEmail.Password[0], "one");
    PbemSetUp = 1;
    ScenarioState.BattlePhase = PhaseSide1Deploys;
    fs::remove(File());
    RunBattle();
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide0Deploys);
    EXPECT_TRUE(fs::exists(File()));
    PbemSetUp = 0;
}

} // namespace
