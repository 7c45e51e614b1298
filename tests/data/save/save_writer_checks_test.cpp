// The writer and the loader agree: a victory hex the scenario leaves unplaced
// (222) gets no flag, so the battle saves and loads again; and a battle that
// would fail the loader's checks is not written: the player is told, and the
// file the slot held stays as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/shell/preference_index.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/victory_hex_marks.h"
#include "game/data/save/save_file.h"

#include "game/rules/map/victory_hexes.h"

#include "game/view/battle/deployment_map.h"

#include "game/screens/save/slot_screens.h"

#include "tests/common/battle_test.h"
#include "tests/common/save_test_state.h"
#include "tests/common/screen_fixture.h"

namespace {

std::vector<std::string> gNotices;
void Notice(const char* message) { gNotices.emplace_back(message); }

class SaveWriterChecks : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        gNotices.clear();
        SetSaveRefusalNotice(Notice);
    }
    void TearDown() override
    {
        SetSaveRefusalNotice(nullptr);
        BattleTest::TearDown();
    }
};

int UnplacedHexes()
{
    int n = 0;
    for (int i = 0; i < kVictoryHexes; ++i) n += ScenarioState.VictoryHexTable.X[i] == kVictoryHexNotPlaced ? 1 : 0;
    return n;
}

// Starter scenario 1 leaves victory hexes unplaced; the markers the orders
// and deployment screens place on entry leave those off the map, and the
// saved game loads again.
TEST_F(SaveWriterChecks, UnplacedVictoryHexesGetNoFlagAndTheSaveLoadsAgain)
{
    screen_test::StarterFolder folder("writer_checks_flags");
    ASSERT_TRUE(LoadScenarioSlot(1));
    ASSERT_GT(UnplacedHexes(), 0) << "the case needs an unplaced victory hex";
    gPref[PREF_OBJ_FLAGS] = 1;
    UpdateVictoryHexMarkers(0, false);
    for (int i = 0; i < kVictoryHexes; ++i) {
        const MapObjectRecord& flag = gLoc[kVictoryFlagObjects + i];
        const VictoryHexTableRecord& t = ScenarioState.VictoryHexTable;
        if (IsPlacedVictoryHex(t, i)) {
            EXPECT_EQ(+flag.X, +t.X[i]) << "flag " << i;
            EXPECT_EQ(+flag.Y, +t.Y[i]) << "flag " << i;
        } else {
            EXPECT_EQ(+flag.X, -1) << "flag " << i;
        }
    }
    const ChunkList list = RecorderChunkList();
    ASSERT_TRUE(WriteSaveFile(SaveTypeGame, 3, 0, &list)) << SaveFileError();
    const std::vector<std::uint8_t> image = BuildSaveImage(list);
    ASSERT_TRUE(ReadSaveFile(SaveTypeGame, 3, 0, &list)) << SaveFileError();
    EXPECT_EQ(BuildSaveImage(list), image);
    EXPECT_TRUE(gNotices.empty());
}

// Each kind of file: a map object off the map, as the flags once stood,
// fails the write with the loader's reason, told to the player; the slot's
// earlier file, or its absence, stays.
TEST_F(SaveWriterChecks, AnImageTheLoaderWouldRefuseIsNotWritten)
{
    savetest::ScratchFolder folder("writer_checks");
    const ChunkList recorder = RecorderChunkList();
    const struct {
        std::int16_t type;
        const ChunkList* list;
        bool earlierFile;
    } cases[] = {
        {SaveTypeGame, &recorder, true},     {SaveTypeGame, &recorder, false},   {SaveTypeScenario, nullptr, true},
        {SaveTypeMap, &MapChunkList(), true}, {SaveTypeCampaignEdit, nullptr, true}, {SaveTypeEmail, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.earlierFile ? " over a file" : " into an empty slot"));
        savetest::ClearGameState();
        gNotices.clear();
        const std::string name = SaveFileName(c.type, 2, 1);
        std::filesystem::remove(name);
        if (c.earlierFile) {
            ASSERT_TRUE(WriteSaveFile(c.type, 2, 1, c.list)) << SaveFileError();
        }
        const bool existed = std::filesystem::exists(name);
        const std::vector<std::uint8_t> before = existed ? savetest::ReadFile(name) : std::vector<std::uint8_t>{};
        gLoc[kVictoryFlagObjects + 4].X = gLoc[kVictoryFlagObjects + 4].Y = kVictoryHexNotPlaced;
        EXPECT_FALSE(WriteSaveFile(c.type, 2, 1, c.list));
        EXPECT_NE(SaveFileError().find("map object 2004 column 222"), std::string::npos) << SaveFileError();
        ASSERT_EQ(gNotices.size(), 1u);
        EXPECT_EQ(gNotices[0].rfind("File save failed", 0), 0u) << gNotices[0];
        EXPECT_EQ(std::filesystem::exists(name), existed);
        if (existed) {
            EXPECT_EQ(savetest::ReadFile(name), before);
        }
    }
    savetest::ClearGameState();
}

} // namespace
