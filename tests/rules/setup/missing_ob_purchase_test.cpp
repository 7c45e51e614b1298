// A modder's folder that lacks a side's OB file: the purchase says which file
// is missing and buys nothing for that side, instead of units without name,
// type or strength.
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/computer_purchase.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/units/unit_creation.h"

#include "tests/common/battle_test.h"
#include "tests/common/recording_display.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in its own copy of the game folder, with one nation's OB file deleted, so the
// installed data is left untouched.
class MissingObPurchase : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        // The process number keeps test processes running at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("krv_missing_ob_" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process number may have left; the copies
        // below expect a fresh folder.
        fs::remove_all(folder_);
        const fs::path data = fs::path(KRV_GAMEFOLDER) / "game data";
        fs::create_directories(folder_ / "game data");
        fs::copy(data / "OObs", folder_ / "game data" / "OObs", fs::copy_options::recursive);
        fs::copy(data / "picklists", folder_ / "game data" / "picklists", fs::copy_options::recursive);
        // Nation 30, side 1 below, is the one whose file goes; side 0 plays nation 12, whose file
        // stays.
        fs::remove(folder_ / "game data" / "OObs" / "obat030.obf");
        fs::current_path(folder_);
        ForgetObImage();
        // A fixed seed keeps the computer's choices the same from run to run.
        SeedRandom(30);
        ScenarioState.Nation[0] = 12;
        ScenarioState.Nation[1] = 30;
        ScenarioState.Mission[0] = 1;
        ScenarioState.Mission[1] = 2;
        ScenarioState.Year = 85;
        ScenarioState.Month = 6;
        ScenarioState.Visibility = 40;
        MapHeight = 100;
        MapWidth = 100;
        gAllowed = 3000;
    }
    void TearDown() override
    {
        BattleTest::TearDown();
        // With an error code, remove_all reports a failure here instead of throwing, so a leftover
        // folder does not fail the test.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    static int UnitsOfSide(int side)
    {
        int n = 0;
        for (const UnitRecord& u : gUnit)
            if (u.InUse && u.Side == side) ++n;
        return n;
    }
    fs::path folder_;
};

} // namespace

TEST_F(MissingObPurchase, TheComputerBuysNothingAndNamesTheFile)
{
    RecordingDisplay display;
    // The other side's purchase still works from its own file.
    SelectComputerForce(0, 12);
    // Shows that the copied folder and the battle settings work, so the zero for side 1 comes from
    // the missing file.
    ASSERT_GT(UnitsOfSide(0), 1);
    // Gives side 1 the full allowance; otherwise points spent by side 0 could explain why it buys
    // nothing.
    gSpent = 0;
    SelectComputerForce(1, 30);
    EXPECT_EQ(UnitsOfSide(1), 0);
    // Goes through the other purchase routes too: the default formation, an expansion and a direct
    // purchase. Each has to cope with the missing file.
    BuyDefaultFormation(1);
    EXPECT_EQ(ExpandFormationTemplate(6, 1), 0);
    BuyFormation(1, 6);
    EXPECT_EQ(UnitsOfSide(1), 0);
    // One box, however many purchases found the file missing.
    int errors = 0;
    for (const std::string& line : display.lines)
        if (line.rfind("file-error", 0) == 0) ++errors;
    EXPECT_EQ(errors, 1);
    // Guards back(), which must not be called on an empty container.
    ASSERT_FALSE(display.texts.empty());
    const std::string& text = display.texts.back();
    // The message has to give both the file name and the nation's name.
    EXPECT_NE(text.find("obat030.obf"), std::string::npos) << text;
    EXPECT_NE(text.find("Canada"), std::string::npos) << text;
}
