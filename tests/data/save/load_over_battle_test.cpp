// A load of a whole battle replaces the battle in hand: what the previous
// battle left in any table never shows through, although the blocks the file
// brings are written straight into place without being reset first.
#include <algorithm>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "game/core/shell/state_resets.h"

#include "game/data/ob/ob_image.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/setup/setup_state.h"

#include "tests/common/battle_test.h"
#include "tests/common/save_test_state.h"

namespace {

// Every battle table as noise of the seed, but the choices a load keeps (who
// plays each side, the purchase nations, the recorder switch): a battle no
// file made, which must leave no trace.
void FillBattleWithNoise(std::uint32_t seed)
{
    std::mt19937 gen(seed);
    const void* kept[] = {&ComputerSide, &ControlMode, &RecorderOn, &HomeNation, &CapturedMode};
    for (const battle_reset::TableEntry& t : battle_reset::Tables()) {
        if (t.WhatReset != battle_reset::Kind::StartUp || std::find(std::begin(kept), std::end(kept), t.Address) != std::end(kept))
            continue;
        auto* bytes = static_cast<std::uint8_t*>(t.Address);
        for (std::size_t i = 0; i < t.Size; ++i) bytes[i] = static_cast<std::uint8_t>(gen());
    }
}

// Every registered table and the recorder's buffers, back to back.
std::vector<std::uint8_t> SnapshotEveryTable()
{
    std::vector<std::uint8_t> all;
    for (const battle_reset::TableEntry& t : battle_reset::Tables()) {
        const auto* bytes = static_cast<const std::uint8_t*>(t.Address);
        all.insert(all.end(), bytes, bytes + t.Size);
    }
    for (const auto& buffer : gRecorderBuffer) all.insert(all.end(), buffer.begin(), buffer.end());
    return all;
}

class LoadOverBattle : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ForgetObImage();
    }
    void TearDown() override
    {
        savetest::ClearGameState();
        ForgetObImage();
        BattleTest::TearDown();
    }

    savetest::ScratchFolder folder_{"load_over_battle"};
};

} // namespace

TEST_F(LoadOverBattle, EveryTableEndsTheSameWhateverBattleWasInHand)
{
    for (const std::int16_t type : {SaveTypeGame, SaveTypeScenario, SaveTypeCampaignEdit}) {
        SCOPED_TRACE("type " + std::to_string(type));
        savetest::PopulateGameState(40 + static_cast<std::uint32_t>(type));
        ComputerSide[0] = ComputerSide[1] = 0;
        ASSERT_TRUE(WriteSaveFile(type, 6, 0)) << SaveFileError();

        FillBattleWithNoise(1);
        ASSERT_TRUE(ReadSaveFile(type, 6, 0)) << SaveFileError();
        const auto overOne = SnapshotEveryTable();
        FillBattleWithNoise(2);
        ASSERT_TRUE(ReadSaveFile(type, 6, 0)) << SaveFileError();
        EXPECT_TRUE(SnapshotEveryTable() == overOne);
    }
}
