// The e-mail campaign without a window: player 2's points, the result
// counters and scores of both players, the steps the driver runs headless
// (the dropped battle, the score and the date, the hand-over of a forced
// result, the end of a special battle), the experience pools of all 1000
// slots in the save, and damaged e-mail campaign files through the driver.
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/game_path.h"

#include "game/data/flow/battle_state.h"
#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"
#include "game/data/shell/preferences_file.h"
#include "game/data/shell/settings.h"

#include "game/rules/campaign/pbem_campaign_rules.h"

#include "game/screens/campaign/campaign_runs.h"
#include "game/screens/campaign/campaign_screens.h"
#include "game/screens/save/slot_screens.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

constexpr std::int16_t kSlot = 3;

ScenarioRecord& S() { return ScenarioState; }

TEST(PbemPlayer2Points, AMultipleOfPlayer1sForceByMissionLessHisOwn)
{
    struct Case {
        const char* what;
        std::uint32_t c0, c1;
        std::uint8_t mission0, mission1;
        std::uint16_t points;
    };
    const Case cases[] = {
        {"both advancing: player 1's value less his own", 3000, 1000, 1, 1, 2000},
        {"both advancing, his own larger: 100", 3000, 3500, 1, 1, 100},
        {"player 1 defends, player 2 assaults: 2.5 x", 3000, 1000, 3, 0, 6500},
        {"assaulting with the larger force: 100", 3000, 8000, 3, 0, 100},
        {"advancing against a delay: 2 x", 3000, 1000, 2, 1, 5000},
        {"delaying: half", 3000, 1000, 0, 2, 500},
        {"defending: 0.4 x", 3000, 1000, 0, 3, 200},
        // 2.5 x 30000 - 1000 once wrapped round in 16 bits to 8464.
        {"a large force is capped at 65000", 30000, 1000, 3, 0, 65000},
        {"beyond 32 bits of one factor step", 4000000000u, 0, 3, 0, 65000},
    };
    for (const Case& c : cases) EXPECT_EQ(PbemPlayer2Points(c.c0, c.c1, c.mission0, c.mission1), c.points) << c.what;
}

class PbemCounters : public BattleTest {};

// The e-mail summary scores as the campaign summary does: 3 a decisive
// victory, 2 a marginal one, 1 a draw, nothing for a defeat.
TEST_F(PbemCounters, EachBattleCountsForBothSidesAndScoresAsTheCampaignSummary)
{
    // Level L: side 0's counter of L and side 1's of -L.
    const int scores[5][2] = {{0, 3}, {0, 2}, {1, 1}, {2, 0}, {3, 0}};
    for (int level = -2; level <= 2; ++level) {
        ClearResultCounters();
        S().LastResult[0] = static_cast<std::int16_t>(level);
        CountPbemResult(1);
        EXPECT_EQ(PbemCampaignScore(0), scores[level + 2][0]) << level;
        EXPECT_EQ(PbemCampaignScore(1), scores[level + 2][1]) << level;
    }
    ClearResultCounters();
    S().LastResult[0] = 2;
    CountPbemResult(1);
    EXPECT_EQ(+S().DecisiveVictories[0], 1);
    EXPECT_EQ(+S().DecisiveDefeats[1], 1);
    EXPECT_EQ(+S().DecisiveDefeats[0] + S().DecisiveVictories[1], 0);
    CountPbemResult(0);
    EXPECT_EQ(PbemCampaignScore(0), 3) << "count 0 counts nothing";
    for (int level : {-3, 3, 7, -32768}) {
        ClearResultCounters();
        S().LastResult[0] = static_cast<std::int16_t>(level);
        CountPbemResult(1);
        EXPECT_EQ(PbemCampaignScore(0) + PbemCampaignScore(1), 0) << level;
        EXPECT_EQ(ResultLevelText(level), nullptr) << level;
    }
    EXPECT_STREQ(ResultLevelText(-2), "decisive defeat");
    EXPECT_STREQ(ResultLevelText(2), "decisive victory");
    EXPECT_STREQ(PbemCampaignVerdict(5, 6), "- Player 2 Wins!");
    EXPECT_STREQ(PbemCampaignVerdict(6, 6), "- A draw");
    EXPECT_STREQ(PbemCampaignVerdict(7, 6), "- Player 1 Wins!");
}

// The pools of slots 500..999 travel in chunks of their own; the old chunks
// keep their sizes, and a file without the new ones reads zero there.
TEST_F(PbemCounters, ExperiencePoolsOfAllSlotsAreSaved)
{
    screen_test::StarterFolder folder("pbem_pools");
    EXPECT_EQ(SaveChunkRegistry[FindChunk(24)].SizeRule, 4000);
    EXPECT_EQ(SaveChunkRegistry[FindChunk(25)].SizeRule, 1000);
    MapWidth = MapHeight = 40;
    gUnitExp[3] = 11;
    gUnitExp[700] = 123;
    gLeadExp[499][3] = 7;
    gLeadExp[800][2] = 45;
    ASSERT_TRUE(WriteSaveFile(SaveTypeGame, 9, 0, nullptr)) << SaveFileError();
    ResetAllBattleState();
    ASSERT_TRUE(ReadSaveFile(SaveTypeGame, 9, 0, nullptr)) << SaveFileError();
    EXPECT_EQ(gUnitExp[3], 11);
    EXPECT_EQ(gUnitExp[700], 123);
    EXPECT_EQ(gLeadExp[499][3], 7);
    EXPECT_EQ(gLeadExp[800][2], 45);

    // An older file: the default list without the added chunks.
    ChunkList old{};
    int n = 0;
    for (std::int32_t id : DefaultChunkList())
        if (id != 0 && !IsOptionalChunk(id)) old[static_cast<std::size_t>(n++)] = id;
    ASSERT_TRUE(WriteSaveFile(SaveTypeGame, 8, 0, &old)) << SaveFileError();
    gUnitExp[700] = 99;
    ASSERT_TRUE(ReadSaveFile(SaveTypeGame, 8, 0, nullptr)) << SaveFileError();
    EXPECT_EQ(gUnitExp[3], 11);
    EXPECT_EQ(gUnitExp[700], 0);
    EXPECT_EQ(gLeadExp[800][2], 0);
    // A read of a few chunks that names the added ones clears them too.
    ChunkList pools{};
    pools[0] = 25;
    pools[1] = kChunkUnitPoolsUpper;
    gUnitExp[700] = 99;
    ASSERT_TRUE(ReadSaveFile(SaveTypeGame, 8, 0, &pools)) << SaveFileError();
    EXPECT_EQ(gUnitExp[700], 0);
}

// The driver's headless steps on a game of two forces in a starter folder.
class PbemDriver : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("pbem_driver");
        // The starter folder's saved campaign gives both forces and the map.
        ASSERT_TRUE(LoadSavedGameSlot(1, 0)) << SaveFileError();
        if (!LedgerFilePresent()) CreateLedger();
        std::strcpy(gEmail.Password[0], "Eagle6");
        std::strcpy(gEmail.Password[1], "Bear9");
        gCampNum = kCampaignEmail;
        CampaignBattle = 1;
        ControlMode = 2;
        ComputerSide[0] = ComputerSide[1] = 0;
        gEmail.SavedComputerSide[0] = gEmail.SavedComputerSide[1] = 0;
        CurrentSaveSlot = kSlot;
        gPBEMMode = kPbemBasicSecurity;
        S().CampaignFlag = 1;
        for (UnitRecord& u : gUnit)
            if (u.InUse) u.CoreUnit = 1;
        savedCheat_ = gSettings.FLAGCheatOn;
        gSettings.FLAGCheatOn = false;  // player 2's machine has no debug keys
    }
    void TearDown() override
    {
        gSettings.FLAGCheatOn = savedCheat_;
        std::memset(&gEmail, 0, sizeof gEmail);
        gCampNum = 0;
        CampaignBattle = 0;
        ControlMode = 0;
        gSpecialBattle = 0;
        ForcedBattleResult = 0;
        folder_.reset();
        BattleTest::TearDown();
    }
    // The game as player 2's machine receives it.
    static void Reload()
    {
        ASSERT_TRUE(ReadSaveFile(SaveTypeEmail, kSlot, 0, &EmailChunkListRef())) << SaveFileError();
        CurrentSaveSlot = kSlot;  // a read starts from the reset state; the e-mail list names the slot after it
    }
    static const ChunkList& EmailChunkListRef()
    {
        static const ChunkList list = EmailChunkList();
        return list;
    }

    std::unique_ptr<screen_test::StarterFolder> folder_;
    bool savedCheat_ = false;
};

TEST_F(PbemDriver, AGameOpenedAtPlayer2sTurnAfterTheBattleWasLeftDropsIt)
{
    S().BattlePhase = PbemStepPlayer2Turn;
    S().Turn = 99;
    S().BattlesFought = 1;
    S().MarginalVictories[0] = 1;
    RunPbemCampaign();
    Reload();
    EXPECT_EQ(+S().BattlePhase, PbemStepNextBattle);
    EXPECT_EQ(+S().BattlesFought, 1);
    EXPECT_EQ(PbemCampaignScore(0), 2) << "no result counted";
    EXPECT_EQ(PbemCampaignScore(1), 0);
}

// The set-up's defaults: GB against Russia, May to June 1974, 3 battles; the
// date step is 33 hundredths, so three battles stay in May 1974 and the
// campaign ends by its battles with the year mark 123.
TEST_F(PbemDriver, TheDefaultCampaignEndsByItsThreeBattlesInMay1974)
{
    ASSERT_TRUE(SetUpPbemCampaign());
    EXPECT_EQ(+S().PlayerNations[0], 7);
    EXPECT_EQ(+S().PlayerNations[1], 11);
    EXPECT_EQ(+S().BattleCount, 3);
    EXPECT_EQ(+S().DateStep, 33);
    EXPECT_EQ(ControlMode, 2);
    EXPECT_EQ(+gEmail.ControlSet, 1);
    ClearResultCounters();
    S().BattlesFought = 0;
    for (int battle = 1; battle <= 3; ++battle) {
        S().BattlePhase = PbemStepScore;
        S().Turn = 30;
        RunPbemCampaign();
        Reload();
        EXPECT_EQ(+S().BattlesFought, battle);
        EXPECT_EQ(+S().Month, 5) << battle;
        EXPECT_EQ(+S().BattlePhase, battle < 3 ? PbemStepReport : PbemStepOver) << battle;
        EXPECT_EQ(+S().Year, battle < 3 ? 74 : kPbemOverByBattles) << battle;
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(S().DecisiveDefeats[side] + S().MarginalDefeats[side] + S().Draws[side] + S().MarginalVictories[side] +
                          S().DecisiveVictories[side],
                      battle)
                << "each battle counts for both";
    }
}

// A forced result made on player 1's machine reaches player 2's score even
// though player 2's debug setting is off.
TEST_F(PbemDriver, AForcedResultInTheReceivedSaveIsScored)
{
    S().BattleCount = 10;
    S().EndYear = 90;
    S().EndMonth = 12;
    S().Year = 80;
    S().Month = 1;
    S().BattlePhase = PbemStepScore;
    S().PbemCampaignByte = 1;  // side 0 decisively
    RunPbemCampaign();
    Reload();
    // Forced result 1: 2000 points to none, a victory of side 0 however the levels are drawn.
    EXPECT_EQ(+S().ScoreValues[0], 2000);
    EXPECT_EQ(+S().ScoreValues[1], 0);
    EXPECT_GE(+S().LastResult[0], 1);
    EXPECT_EQ(+S().LastResult[1], -S().LastResult[0]);
    EXPECT_GE(PbemCampaignScore(0), 2);
    EXPECT_EQ(PbemCampaignScore(1), 0);
    EXPECT_EQ(+S().PbemCampaignByte, 0);
    EXPECT_EQ(ForcedBattleResult, 0);
}

// Player 1's report step ends the battle for both forces: a special battle
// does not carry into the next one.
TEST_F(PbemDriver, TheReportStepEndsASpecialBattle)
{
    S().BattlePhase = PbemStepReport;
    gSpecialBattle = 2;
    RunPbemCampaign();  // the next battle then waits for player 1's password
    Reload();
    EXPECT_EQ(+S().BattlePhase, PbemStepNextBattle);
    EXPECT_EQ(gSpecialBattle, 0);
}

TEST_F(PbemDriver, ANewCampaignStartsWithItsCountersCleared)
{
    S().CampaignFlag = 0;
    S().DecisiveVictories[0] = 4;
    S().Draws[1] = 2;
    RunPbemCampaign();  // headless: no password can be typed, nothing is saved
    EXPECT_EQ(PbemCampaignScore(0) + PbemCampaignScore(1), 0);
    EXPECT_EQ(gCampNum, kCampaignEmail);
    EXPECT_EQ(ControlMode, 2);
    EXPECT_FALSE(std::filesystem::exists(fmt::GamePath(SaveFileName(SaveTypeEmail, kSlot, 0))));
}

// Damaged e-mail campaign files as the opening menu opens them: each is
// refused with a reason or played on by the driver, never a crash.
TEST_F(PbemDriver, DamagedFilesAreRefusedOrPlayedNeverACrash)
{
    S().BattlePhase = PbemStepPlayer2Turn;
    S().Turn = 99;
    RunPbemCampaign();
    const std::string path = fmt::GamePath(SaveFileName(SaveTypeEmail, kSlot, 0));
    std::vector<std::uint8_t> good;
    ASSERT_TRUE(fmt::ReadWholeFile(path, good));
    ASSERT_GT(good.size(), 1000u);
    std::vector<std::vector<std::uint8_t>> mutants;
    for (std::size_t cut : {std::size_t{0}, std::size_t{10}, std::size_t{40}, good.size() / 3, good.size() - 1})
        mutants.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    for (std::size_t at : {std::size_t{20}, std::size_t{25}, std::size_t{29}, good.size() / 2, good.size() - 3}) {
        auto m = good;
        for (std::size_t i = at; i < at + 4 && i < m.size(); ++i) m[i] ^= 0x5A;
        mutants.push_back(m);
    }
    // A saved game of another type in the e-mail slot's name.
    std::memset(&gEmail, 0, sizeof gEmail);
    ASSERT_TRUE(WriteSaveFile(SaveTypeGame, 7, 0, nullptr));
    std::vector<std::uint8_t> other;
    ASSERT_TRUE(fmt::ReadWholeFile(fmt::GamePath(SaveFileName(SaveTypeGame, 7, 0)), other));
    mutants.push_back(other);
    int loaded = 0, refused = 0;
    for (const auto& m : mutants) {
        ASSERT_TRUE(fmt::WriteFileAtomic(path, m));
        ResetAllBattleState();
        if (!ReadSaveFile(SaveTypeEmail, kSlot, 0, &EmailChunkListRef())) {
            EXPECT_FALSE(SaveFileError().empty());
            ++refused;
            continue;
        }
        ++loaded;
        CurrentSaveSlot = kSlot;
        if (S().CampaignFlag != 0 && gCampNum == kCampaignEmail) RunPbemCampaign();
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(loaded + refused, static_cast<int>(mutants.size()));
}

} // namespace
