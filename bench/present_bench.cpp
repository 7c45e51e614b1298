// A frame on its way to the window: the palette conversion of a 640 x 480
// screen alone, and the whole Present (conversion into the texture, upload,
// show) under SDL's dummy driver with the refresh pacing off, so every frame
// is shown.
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/frame_conversion.h"
#include "platform/window_layer.h"

namespace {

plat::Buffer Screen()
{
    plat::Buffer screen(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) screen.Row(y)[x] = static_cast<std::uint8_t>((x / 7 + y / 5 * 3) & 0xFF);
    return screen;
}

void BM_ConvertFrameToArgb(benchmark::State& state)
{
    const plat::Buffer screen = Screen();
    plat::ArgbTable table;
    plat::MakeArgbTable(plat::DisplayPalette(), table);
    std::vector<std::uint32_t> out(640 * 480);
    for (auto _ : state) {
        plat::ConvertBufferToArgb(screen, table, out.data(), 640 * 4);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pixels"] = benchmark::Counter(640.0 * 480.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ConvertFrameToArgb)->Unit(benchmark::kMicrosecond);

void BM_PresentFrame(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    plat::WindowLayer layer;
    if (!layer.Start("bench", nullptr) || !layer.CreateMainWindow(plat::WindowDescription{}))
        return state.SkipWithError("no window under the dummy video driver");
    layer.SetRefreshInterval(0);
    const plat::Buffer screen = Screen();
    const std::uint64_t before = layer.ShownFrameCount();
    for (auto _ : state) layer.Present(screen);
    state.counters["frames_shown"] = static_cast<double>(layer.ShownFrameCount() - before);
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

} // namespace
