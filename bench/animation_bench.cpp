// One tick of the animation player with 50 explosions running over a 640 x
// 480 map pane: the map restored from its saved copy and every animation
// drawn rotated and scaled. The goal is a quarter of the 20 ms tick.
#include <string>

#include <benchmark/benchmark.h>

#include "formats/shp.h"

#include "platform/draw_primitives.h"

#include "game/core/memory/memory_pool.h"

#include "game/view/map/animation_player.h"
#include "game/view/toolkit/drawing_surfaces.h"

namespace {

// Times AnimationTick with every animation slot filled. Explosions makes a sheet of 14 frames,
// each a 40 by 40 shape whose round mask grows from radius 6 to radius 19 about its origin at 20,
// 20. The benchmark starts scripts over that sheet, ticks them, and refills the slots off the
// clock once none is active. The pool, the map pane and the sheet are set up before the first
// start, and the animations are stopped before the pane is cleared and the pool released.
fmt::ShapeSheet Explosions()
{
    fmt::ShapeSheet sheet(14);
    for (int f = 0; f < 14; ++f) {
        fmt::Shape8& s = sheet[std::size_t(f)];
        s.width = s.height = 40;
        s.originX = s.originY = 20;
        s.pixels.assign(1600, static_cast<std::uint8_t>(110 + f % 8));
        s.mask.resize(1600);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                s.mask[std::size_t(y * 40 + x)] = (x - 20) * (x - 20) + (y - 20) * (y - 20) < (6 + f) * (6 + f);
    }
    return sheet;
}

void BM_AnimationTick50(benchmark::State& state)
{
    CreatePool(8'000'000);
    plat::Buffer screen(640, 480);
    gPanes[kPaneMapView] = plat::WholePane(screen);
    plat::FillPane(gPanes[kPaneMapView], 20);
    ScreenUpdatesOn = 1;
    const fmt::ShapeSheet sheet = Explosions();
    std::int64_t drawn = 0;
    const auto startAll = [&] {
        for (int i = 0; i < kAnimationSlots; ++i) {
            AnimationFrame* script = BuildFrameScript(0, 1, 14, 65536 + i * 1000, 65536);
            for (int f = 0; f < 14; ++f) script[f].Angle = i * 70;
            script[13].Shape = kEndShape;
            // Spreads the centres over columns 20 to 619 and rows 20 to 459, at least 20 pixels
            // inside the pane: slot 7 lands at 99, 391.
            StartAnimation(0, static_cast<std::int16_t>(20 + (i * 97) % 600), static_cast<std::int16_t>(20 + (i * 53) % 440), 0,
                           script, 14, i % 3, static_cast<std::int16_t>(i % 5), nullptr, &sheet);
        }
        EndAnimations(-1);
    };
    for (auto _ : state) {
        if (!AnyAnimationActive()) {
            state.PauseTiming();
            StopAllAnimations();
            startAll();
            state.ResumeTiming();
        }
        // Counted before the tick, so that an animation which ends during it is still included.
        drawn += ActiveAnimationCount();
        AnimationTick();
    }
    StopAllAnimations();
    gPanes[kPaneMapView] = plat::Pane{};
    ReleasePool();
    state.counters["animations"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnimationTick50)->Unit(benchmark::kMicrosecond);

} // namespace
