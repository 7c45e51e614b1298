// The MAP GENERATOR screen on a starter scenario, left by a scripted Esc.
#include <memory>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/memory/memory_pool.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/editor/generator_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/locations/locations.h"
#include "game/data/save/save_file.h"

#include "game/rules/editor/map_generator.h"

#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/editor/map_generator_screen.h"

#include "tests/common/battle_test.h"
#include "tests/common/map_banks.h"
#include "tests/common/map_digest.h"
#include "tests/common/screen_fixture.h"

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

// The screen's Generate button builds, from the same seed, the map the
// generator's driver builds from the location's values: the screen hands its
// values over and adds nothing of its own to the run.
TEST_F(MapGeneratorScreenTest, GenerateBuildsTheMapTheDriverBuildsForTheLocation)
{
    for (const std::uint32_t seed : {1u, 5u, 23u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        // No switch kept from an earlier run: the options as a new map leaves them.
        ClearGeneratorOptions();
        KeepGeneratorOptions();
        const std::uint64_t loaded = MapDigest();
        plat::ScriptedInput script;
        const std::uint64_t f = GameWindowLayer().FrameCount() + 5;
        script.MoveMouse(f, 2, 470).Key(f + 10, 'g').Key(f + 60, 27).CloseAfterEnd(300);
        screen_->Script(script);
        SeedRandom(seed);
        RunMapGenerator();
        const std::uint64_t fromScreen = MapDigest();
        EXPECT_NE(fromScreen, loaded) << "a map was generated";

        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        SeedRandom(seed);
        GenerateRandomMap(GeneratorDriverValuesOf(ScenarioState.LocationId));
        EXPECT_EQ(MapDigest(), fromScreen);
    }
}

} // namespace
