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

// Each case puts a key into gInputState.lastKey, runs the hotkey handler once and then looks at
// the globals it changed and at the calls and messages the recording display kept. Preferences,
// zoom level and the take-over request are process-wide, so the fixture saves or resets them
// around every case. No frames are pumped, as the handler is called directly.
class BattleHotkeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole preference table is copied, so a case may change any entry without listing it
        // for the teardown.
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
    // Stands in for one key press. The handler must set lastKey back to 0, or the same key would
    // act again on the next call.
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

// Levels run from 0 to 5. Starting at 4, the presses give 5, then 0, then 1, the last with the
// upper-case key.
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
    struct Toggle {
        int key;
        // A function rather than a stored value, so that the setting is read afresh after each
        // press, whatever its own integer type.
        int (*value)();
        const char* on;
        const char* off;
    };
    const Toggle toggles[] = {
        {'a', [] { return int{gPref[PREF_ANIMATION]}; }, "ANIMATIONS ON", "Animations Off"},
        {'s', [] { return int{gPref[PREF_SOUND]}; }, "SOUND ON", "Sound Off"},
        {'m', [] { return int{SmoothMoveFlag}; }, "SMOOTH MOVE ON", "Smooth Move Off"},
    };
    // All start at 0, so the lower-case press must switch on and the upper-case one off again.
    gPref[PREF_ANIMATION] = gPref[PREF_SOUND] = gPref[PREF_MUSIC] = 0;
    for (const Toggle& t : toggles) {
        Press(t.key);
        EXPECT_EQ(t.value(), 1) << char(t.key);
        EXPECT_TRUE(Said(t.on)) << char(t.key);
        // Shifts the letter to upper case by its distance from 'a': 's' is 115, and 115 - 97 + 65
        // = 83, which is 'S'.
        Press(t.key - 'a' + 'A');  // the upper-case key alike
        EXPECT_EQ(t.value(), 0) << char(t.key);
        EXPECT_TRUE(Said(t.off)) << char(t.key);
    }
    gPref[PREF_SOUND] = 0;
    Press('s');
    EXPECT_EQ(gPref[PREF_MUSIC], 1) << "music follows the sound";

    gPref[PREF_ID_TAG] = 0;
    Press(']');
    EXPECT_EQ(gPref[PREF_ID_TAG], 1);
    gPref[PREF_FAST_ART] = 0;
    Press('[');
    EXPECT_EQ(gPref[PREF_FAST_ART], 1);
    // A second press tells a key that sets from one that toggles: a toggle would have gone back to
    // 0.
    Press('[');
    EXPECT_EQ(gPref[PREF_FAST_ART], 1) << "set, not toggled";

    Press('u');
    EXPECT_EQ(display.Count("smoke-layer"), 1);
    Press('o');
    EXPECT_EQ(display.Count("victory-markers"), 1);
    // Read after all the presses of this case, so one key falling through to the take-over branch
    // would show here.
    EXPECT_EQ(int{TakeOverRequest}, 0) << "no key of the table asks to take over";
}

// The delay has five values, 0 to 4. Both keys count upwards: 'y' takes 3 to 4, and ',' takes 4
// round to 0.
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
    // A lastKey of 0 means no key is waiting, so it must not count as an unknown key and raise the
    // request.
    Press(0);
    EXPECT_EQ(int{TakeOverRequest}, 0);
    Press('q');
    EXPECT_EQ(int{TakeOverRequest}, 1);
}

} // namespace
