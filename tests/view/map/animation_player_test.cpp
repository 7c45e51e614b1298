// The animation player on a manual clock: frame timing, start delays, the
// end marker, and scripts or sheets that do not fit each other.
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/memory/memory_pool.h"

#include "game/data/shell/settings.h"

#include "game/view/map/animation_player.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "tests/common/battle_test.h"

namespace {

struct Seen {
    std::int32_t tick;
    int slot;
    std::int16_t frame;
};
std::vector<Seen> gSeen;

// What every active slot shows after each tick.
void Watch(std::int32_t tick)
{
    for (int s = 0; s < kAnimationSlots; ++s) {
        const AnimationSlot& a = AnimationSlotAt(s);
        if (a.Active && a.CurrentFrame >= 0 && a.CachedShape < kEndShape) gSeen.push_back({tick, s, a.CurrentFrame});
    }
}

fmt::ShapeSheet Dots(int n)
{
    fmt::ShapeSheet sheet(static_cast<std::size_t>(n));
    for (auto& s : sheet) {
        s.width = s.height = 2;
        s.pixels.assign(4, 15);
        s.mask.assign(4, 1);
    }
    return sheet;
}

class AnimationPlayerTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ASSERT_TRUE(CreatePool(4'000'000));
        screen_ = plat::Buffer(640, 480);
        gPanes[kPaneMapView] = plat::MakePane(screen_, 0, 18, 534, 438);
        ScreenUpdatesOn = 1;
        gSettings.Graphdelay = 20;
        plat::SetClockSource(&clock_);
        gSeen.clear();
        SetAnimationTickObserver(Watch);
    }
    void TearDown() override
    {
        StopAllAnimations();
        SetAnimationTickObserver(nullptr);
        plat::SetClockSource(nullptr);
        gPanes[kPaneMapView] = plat::Pane{};
        gSettings = GameSettings{};
        ReleasePool();
        BattleTest::TearDown();
    }
    std::vector<std::int16_t> FramesOf(int slot) const
    {
        std::vector<std::int16_t> f;
        for (const Seen& s : gSeen)
            if (s.slot == slot) f.push_back(s.frame);
        return f;
    }
    std::int32_t FirstTickOf(int slot) const
    {
        for (const Seen& s : gSeen)
            if (s.slot == slot) return s.tick;
        return -1;
    }

    plat::ManualClock clock_;
    plat::Buffer screen_;
    fmt::ShapeSheet sheet_ = Dots(20);
};

// The head of the timer queue advances on every tick: a lone animation shows a frame a tick, whatever
// its frames' durations.
TEST_F(AnimationPlayerTest, TheHeadOfTheQueueAdvancesEveryTick)
{
    AnimationFrame* script = BuildFrameScript(0, 5, 4, 65536, 65536);
    ASSERT_NE(script, nullptr);
    script[3].Shape = kEndShape;
    ASSERT_EQ(StartAnimation(0, 100, 100, 0, script, 4, 0, 0, nullptr, &sheet_), 0);
    EndAnimations(-1);
    const std::uint64_t start = clock_.Microseconds();
    PlayAnimations();
    EXPECT_FALSE(AnyAnimationActive());
    // Three pictures of one tick each, then the end marker's tick.
    const std::vector<std::int16_t> expected = {0, 1, 2};
    EXPECT_EQ(FramesOf(0), expected);
    // The slot is freed on the tick after the end marker's.
    EXPECT_EQ(AnimationTicksSeen(), 5);
    // A tick every 20 ms, each just after its due time: tick n at (n - 1) x 20 + 1 ms.
    EXPECT_EQ(clock_.Microseconds() - start, 81'000u);
}

TEST_F(AnimationPlayerTest, StartDelaysAndEndMarker)
{
    struct Case {
        std::int32_t delayB;
        std::int16_t frames;
        std::int32_t firstTickB;
        std::size_t pictures;
    };
    // With a delay of 7 the second animation leads the queue once the first has ended after its third
    // tick, and starts on the fourth.
    for (const Case c : {Case{3, 2, 3, 1}, Case{0, 14, 1, 13}, Case{7, 14, 4, 13}}) {
        gSeen.clear();
        AnimationFrame* a = BuildFrameScript(0, 1, 2, 65536, 65536);
        AnimationFrame* b = BuildFrameScript(0, 1, c.frames, 65536, 65536);
        a[1].Shape = b[c.frames - 1].Shape = kEndShape;
        const std::int16_t sa = StartAnimation(0, 10, 10, 0, a, 2, 0, 0, nullptr, &sheet_);
        const std::int16_t sb = StartAnimation(0, 30, 10, 0, b, c.frames, c.delayB, 1, nullptr, &sheet_);
        ASSERT_GE(sa, 0);
        ASSERT_GE(sb, 0);
        EndAnimations(-1);
        ResetAnimationClock();
        PlayAnimations();
        EXPECT_EQ(FirstTickOf(sa), 1);
        EXPECT_EQ(FirstTickOf(sb), c.firstTickB) << c.delayB;
        EXPECT_EQ(FramesOf(sb).size(), c.pictures) << c.frames;
        EXPECT_EQ(ActiveAnimationCount(), 0);
    }
}

TEST_F(AnimationPlayerTest, RefusedStartsQueueNothing)
{
    AnimationFrame* script = BuildFrameScript(0, 1, 3, 65536, 65536);
    EXPECT_EQ(StartAnimation(0, 0, 0, 0, script, 3, 0, 0, "game data/Graphics/no such file.shp", nullptr), -1);
    EXPECT_EQ(StartAnimation(0, 0, 0, 0, nullptr, 3, 0, 0, nullptr, &sheet_), -1);
    ScreenUpdatesOn = 0;
    EXPECT_EQ(StartAnimation(0, 0, 0, 0, script, 3, 0, 0, nullptr, &sheet_), -1);
    ScreenUpdatesOn = 1;
    EXPECT_EQ(ActiveAnimationCount(), 0);
    EXPECT_FALSE(AnyAnimationActive());
    PoolFree(script);
    for (int i = 0; i < kAnimationSlots; ++i)
        ASSERT_GE(StartAnimation(0, 0, 0, 0, BuildFrameScript(0, 1, 2, 65536, 65536), 2, 0, 0, nullptr, &sheet_), 0);
    AnimationFrame* extra = BuildFrameScript(0, 1, 2, 65536, 65536);
    EXPECT_EQ(StartAnimation(0, 0, 0, 0, extra, 2, 0, 0, nullptr, &sheet_), -1);
    PoolFree(extra);
    EndAnimations(-1);
    StopAllAnimations();
    EXPECT_EQ(ActiveAnimationCount(), 0);
}

// A frame naming a shape past the sheet, or a Next leading outside the
// script, ends the animation instead of drawing or reading past the end.
TEST_F(AnimationPlayerTest, FramesOutsideTheSheetOrScriptEndTheAnimation)
{
    const fmt::ShapeSheet three = Dots(3);
    AnimationFrame* past = BuildFrameScript(1, 1, 4, 65536, 65536);  // shapes 1, 2, 3, 4
    AnimationFrame* jump = BuildFrameScript(0, 1, 3, 65536, 65536);
    jump[1].Next = 40;
    const std::int16_t sp = StartAnimation(0, 10, 10, 0, past, 4, 0, 0, nullptr, &three);
    const std::int16_t sj = StartAnimation(0, 50, 10, 0, jump, 3, 0, 0, nullptr, &three);
    EndAnimations(-1);
    PlayAnimations();
    EXPECT_EQ(FramesOf(sp), (std::vector<std::int16_t>{0, 1}));
    EXPECT_EQ(FramesOf(sj), (std::vector<std::int16_t>{0, 1}));
    EXPECT_FALSE(AnyAnimationActive());
    EXPECT_EQ(CheckPool(), 1);
}

TEST_F(AnimationPlayerTest, EachTickRestoresTheMapAndDrawsOnTop)
{
    plat::FillPane(gPanes[kPaneMapView], 20);
    AnimationFrame* script = BuildFrameScript(0, 1, 3, 65536, 65536);
    script[1].OffsetX = 10;
    script[2].Shape = kEndShape;
    StartAnimation(0, 100, 100, 0, script, 3, 0, 0, nullptr, &sheet_);
    EndAnimations(-1);
    PlayAnimations();
    // The last tick drew nothing: the pane is the saved map again.
    const plat::Pane& p = gPanes[kPaneMapView];
    for (int y = 95; y < 105; ++y)
        for (int x = 95; x < 115; ++x) ASSERT_EQ(p.buffer->Row(p.rect.y0 + y)[p.rect.x0 + x], 20);
}

} // namespace
