// The recorder's drawing hooks on a headless screen: which texts, fills and
// refreshes a turn's recording keeps, and the replay drawing them again.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/data/recorder/recorder.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/replay/replay.h"

#include "game/view/map/replay_display.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

// Channel 0 is open and empty when a test begins, so WritePosition counts exactly the bytes that
// the test's own drawing records. The tests switch the hooks on and off themselves.
class ReplayDisplayTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        screen_test::InstallMadeUpFonts();
        ASSERT_TRUE(OpenRecorderChannel(10000, 0, true));
    }
    void TearDown() override
    {
        // The hooks go first, so that no drawing can reach the channel once it is freed.
        SetDrawHooks(false);
        FreeRecorderChannel(0);
        TextBackground = -1;
        CurrentPane = kPaneMapView;
        BattleTest::TearDown();
    }
    // Events lie end to end with no padding, so a code may start at an odd address and is copied
    // out bytewise. The four bytes at pos must already be written.
    static std::int32_t CodeAt(std::int32_t pos)
    {
        std::int32_t code = 0;
        std::memcpy(&code, gRecorderBuffer[0].data() + pos, 4);
        return code;
    }
    screen_test::HeadlessScreen screen_;
};

TEST_F(ReplayDisplayTest, TextsOfTheFixedPanesAreRecordedNotTheMap)
{
    SetDrawHooks(true);
    DrawString(kPaneMapView, 5, 5, PlainTextColours(), "map");
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 0);
    DrawString(3, 5, 6, PlainTextColours(), "hit");
    // A text event is 4 bytes of code, 10 of fixed fields and then the letters without an end
    // mark: 17 bytes for "hit", with the letters from byte 14.
    ASSERT_EQ(int(gRecChannel[0].WritePosition), 4 + 10 + 3);
    EXPECT_EQ(CodeAt(0), kEventText);
    EXPECT_EQ(std::memcmp(gRecorderBuffer[0].data() + 14, "hit", 3), 0);
    SetDrawHooks(false);
    DrawString(3, 5, 6, PlainTextColours(), "off");
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 17);
}

// A watcher of the texts (a test's screen driver) sees them while the
// recorder runs, map texts too, and is in place again when it stops.
TEST_F(ReplayDisplayTest, AWatcherOfTheTextsKeepsSeeingThemWhileTheRecorderRuns)
{
    // The hook is a lambda without captures, so it can only reach a static. A static outlives the
    // test body, hence the clear.
    static std::vector<std::string> seen;
    seen.clear();
    SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) { seen.emplace_back(t); });
    SetDrawHooks(true);
    SetDrawHooks(true);  // on twice: the recorder never watches itself
    DrawString(kPaneMapView, 5, 5, PlainTextColours(), "map");
    DrawString(3, 5, 6, PlainTextColours(), "hit");
    // The watcher saw both texts, but only the one outside the map pane was recorded.
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 4 + 10 + 3);
    SetDrawHooks(false);
    DrawString(3, 5, 6, PlainTextColours(), "off");
    // Switching off twice must not drop the watcher that the first call put back.
    SetDrawHooks(false);
    DrawString(3, 5, 6, PlainTextColours(), "still");
    EXPECT_EQ(seen, (std::vector<std::string>{"map", "hit", "off", "still"}));
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 17);
    SetTextHook(nullptr);
}

TEST_F(ReplayDisplayTest, FillsAndRefreshesAreRecordedWithTheHooksOn)
{
    FillPaneRecorded(kPaneMessageBar, 4);
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 0);
    SetDrawHooks(true);
    ClearMessageBar();
    PumpAndRefreshPane(kPaneMessageBar);
    // The fill takes 8 bytes and the refresh 6, so the second code is found at byte 8.
    ASSERT_EQ(int(gRecChannel[0].WritePosition), 8 + 6);
    EXPECT_EQ(CodeAt(0), kEventFill);
    EXPECT_EQ(CodeAt(8), kEventRefresh);
}

TEST_F(ReplayDisplayTest, AReplayDrawsTheRecordedPanesAgain)
{
    SetDrawHooks(true);
    const plat::Pane& bar = gPanes[kPaneMessageBar];
    FillPaneRecorded(kPaneMessageBar, 12);
    DrawString(kPaneMessageBar, 2, 2, PlainTextColours(), "Fire!");
    SetDrawHooks(false);
    std::vector<std::uint8_t> drawn(bar.buffer->Pixels().begin(), bar.buffer->Pixels().end());
    // Wiping the screen first means that equal pixels can only come from the replay, not from the
    // first drawing.
    plat::FillPane(gPanes[kPaneWholeScreen], 0);
    EXPECT_EQ(ReplayChannel(0, 10), 2);
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), bar.buffer->Pixels().begin()));
    screen_.WritePng("replayed_message_bar.png");
}

} // namespace
