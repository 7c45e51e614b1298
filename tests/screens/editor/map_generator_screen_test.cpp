// The MAP GENERATOR screen on a starter scenario, left by a scripted Esc.
#include <gtest/gtest.h>

#include <memory>

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"
#include "game/core/shell/main_window.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/screen_layout.h"
#include "game/data/editor/generator_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/locations/locations.h"
#include "game/data/save/save_file.h"
#include "game/screens/editor/map_generator_screen.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "platform/scripted_input.h"
#include "tests/common/map_banks.h"

namespace {

class MapGeneratorScreenTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("map_generator");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        ReleasePool();
        ASSERT_TRUE(CreatePool(64'000'000));
        ASSERT_TRUE(screen_test::OpenMapBanks());
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
    }
    void TearDown() override
    {
        screen_test::CloseMapBanks();
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
    plat::ScriptedInput script_;
};

TEST_F(MapGeneratorScreenTest, EscLeavesWithTheLocationsValuesRead)
{
    const std::uint64_t f = GameWindowLayer().FrameCount() + 5;
    script_.MoveMouse(f, 2, 470).Key(f + 60, 27).CloseAfterEnd(300);
    screen_->Script(script_);
    GenOrchardLevel = 77;
    LastGeneratorOptions.arid = 1;
    RunMapGenerator();
    EXPECT_NE(GenOrchardLevel, 77) << "the location's orchard level is read on entry";
    EXPECT_EQ(+LocationArid, 1) << "the switches are written on leaving";
    screen_->WritePng("map_generator_left.png");
}

} // namespace
