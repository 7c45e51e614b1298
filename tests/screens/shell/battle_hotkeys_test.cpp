// The keys a watching player may press while the computer acts: each key of
// the table, upper or lower case, and any other key asking to take over.
#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "game/core/shell/preference_index.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"

#include "game/rules/computer/computer_state.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/input_state.h"

#include "game/screens/battle/map_review.h"
#include "game/screens/shell/battle_hotkeys.h"

#include "tests/common/recording_display.h"
#include "tests/common/screen_fixture.h"

namespace {

class BattleHotkeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::copy(std::begin(gPref), std::end(gPref), std::begin(saved_));
        TakeOverRequest = 0;
        SmoothMoveFlag = 0;
    }
    void TearDown() override
    {
        std::copy(std::begin(saved_), std::end(saved_), std::begin(gPref));
        TakeOverRequest = 0;
        SmoothMoveFlag = 0;
        SmokeDisplay = 0;
        SetZoomLevel(kDefaultZoomLevel);
    }
    void Press(int key)
    {
        gInputState.lastKey = key;
        HandleBattleHotkeys();
        EXPECT_EQ(gInputState.lastKey, 0) << "the key is taken";
    }
    bool Said(const char* text) const { return display.Printed(text); }

    screen_test::HeadlessScreen screen;
    RecordingDisplay display{InstalledDisplayRoles()};
    std::int16_t saved_[kPreferenceCount] = {};
};

TEST_F(BattleHotkeys, TheZoomKeyStepsThroughTheSixLevelsAndBackToTheFirst)
{
    SetZoomLevel(4);
    Press('z');
    EXPECT_EQ(ViewState.ZoomLevel, 5);
    Press('z');
    EXPECT_EQ(ViewState.ZoomLevel, 0);
    Press('Z');
    EXPECT_EQ(ViewState.ZoomLevel, 1);
}

TEST_F(BattleHotkeys, TheTogglesAndTheirMessages)
{
    gPref[PREF_ANIMATION] = 0;
    Press('a');
    EXPECT_EQ(gPref[PREF_ANIMATION], 1);
    EXPECT_TRUE(Said("ANIMATIONS ON"));
    Press('A');
    EXPECT_EQ(gPref[PREF_ANIMATION], 0);
    EXPECT_TRUE(Said("Animations Off"));

    gPref[PREF_SOUND] = 0;
    gPref[PREF_MUSIC] = 0;
    Press('s');
    EXPECT_EQ(gPref[PREF_SOUND], 1);
    EXPECT_EQ(gPref[PREF_MUSIC], 1) << "music follows the sound";
    EXPECT_TRUE(Said("SOUND ON"));
    Press('s');
    EXPECT_EQ(gPref[PREF_MUSIC], 0);
    EXPECT_TRUE(Said("Sound Off"));

    Press('m');
    EXPECT_EQ(int{SmoothMoveFlag}, 1);
    EXPECT_TRUE(Said("SMOOTH MOVE ON"));
    Press('m');
    EXPECT_TRUE(Said("Smooth Move Off"));

    gPref[PREF_ID_TAG] = 0;
    Press(']');
    EXPECT_EQ(gPref[PREF_ID_TAG], 1);
    gPref[PREF_FAST_ART] = 0;
    Press('[');
    EXPECT_EQ(gPref[PREF_FAST_ART], 1);
    Press('[');
    EXPECT_EQ(gPref[PREF_FAST_ART], 1) << "set, not toggled";

    Press('u');
    EXPECT_EQ(display.Count("smoke-layer"), 1);
    Press('o');
    EXPECT_EQ(display.Count("victory-markers"), 1);
    EXPECT_EQ(int{TakeOverRequest}, 0) << "no key of the table asks to take over";
}

TEST_F(BattleHotkeys, TheDelayKeysCountUpToFourThenStartAgain)
{
    gPref[PREF_DELAY] = 3;
    Press('y');
    EXPECT_EQ(gPref[PREF_DELAY], 4);
    EXPECT_TRUE(Said("Delay Length 4"));
    Press(',');
    EXPECT_EQ(gPref[PREF_DELAY], 0);
    EXPECT_TRUE(Said("Delay Length 0"));
}

TEST_F(BattleHotkeys, AnyOtherKeyAsksToTakeOverAndNoKeyDoesNothing)
{
    Press(0);
    EXPECT_EQ(int{TakeOverRequest}, 0);
    Press('q');
    EXPECT_EQ(int{TakeOverRequest}, 1);
}

} // namespace
