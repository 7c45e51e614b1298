// The starter folder's saved long campaign, written by the game's own code,
// loads as a long campaign after its first battle was scored.
#include <gtest/gtest.h>

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "game/screens/save/slot_screens.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

class LongCampaignSave : public BattleTest {};

TEST_F(LongCampaignSave, TheStarterSaveIsALongCampaignAfterItsScoredBattle)
{
    screen_test::StarterFolder folder("long_campaign_save");
    ASSERT_TRUE(LoadSavedGameSlot(1, 0)) << SaveFileError();
    EXPECT_EQ(gCampNum, 4);
    EXPECT_EQ(ScenarioState.CampaignFlag, 1);
    EXPECT_EQ(ScenarioState.BattlePhase, 5);
    EXPECT_EQ(gMoney, 400);
    int core = 0;
    for (const UnitRecord& u : gUnit) core += u.InUse && u.CoreUnit && u.Side == 0 ? 1 : 0;
    EXPECT_EQ(core, 5);
}

} // namespace
