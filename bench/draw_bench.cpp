// The drawing layer's hot paths: a full map view of terrain tiles, rotated
// unit sprites, and the per-frame copy of the composition buffer.
#include <benchmark/benchmark.h>

#include "platform/draw_primitives.h"
#include "platform/draw_shapes.h"

namespace {

// Row y loses |y - h/2| / 2 pixels at each side, so the shape narrows towards top and bottom: in a
// 64 x 36 tile, row 0 has edge 9 and keeps x 9 to 54, while row 18 keeps its full width. Pixels
// and mask grow together, so y * w + x indexes both.
fmt::Shape8 Tile(int w, int h)
{
    fmt::Shape8 s;
    s.width = w;
    s.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s.pixels.push_back(static_cast<std::uint8_t>(16 + (x + y) % 64));
            // A hexagon-ish tile: the corners are transparent.
            const int edge = std::abs(y - h / 2) / 2;
            s.mask.push_back(x >= edge && x < w - edge ? 1 : 0);
        }
    return s;
}

void BM_MapViewOfTiles(benchmark::State& state)
{
    plat::Buffer screen(640, 480);
    const plat::Pane view = plat::MakePane(screen, 0, 18, 534, 438);
    const fmt::ShapeSheet sheet = {Tile(64, 36)};
    for (auto _ : state) {
        // Starting at -1 makes the first tiles straddle the pane's left and top: column -1 begins
        // at x -56, or -28 in odd rows. For row -1, row & 1 is still 1, so the half-tile shift
        // stays regular.
        for (int row = -1; row < 16; ++row)
            for (int col = -1; col < 10; ++col) plat::DrawShape(view, sheet, 0, col * 56 + (row & 1) * 28, row * 27);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
}
BENCHMARK(BM_MapViewOfTiles);

void BM_RotatedSprites(benchmark::State& state)
{
    plat::Buffer screen(640, 480);
    const plat::Pane view = plat::MakePane(screen, 0, 18, 534, 438);
    const fmt::ShapeSheet sheet = {Tile(40, 40)};
    const plat::TranslationTable table = plat::IdentityTranslation();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            plat::DrawShapeTransformed(view, sheet, 0, (i * 37) % 500, (i * 53) % 400, &table, i * 60, 0x10000, -0x10000);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
}
BENCHMARK(BM_RotatedSprites);

void BM_CompositionToScreen(benchmark::State& state)
{
    plat::Buffer composition(640, 480), screen(640, 480);
    for (auto _ : state) {
        // Both buffers live outside the loop, so their allocation is not timed.
        plat::CopyPane(plat::WholePane(composition), 0, 0, plat::WholePane(screen), 0, 0, plat::kNoTransparency);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
}
BENCHMARK(BM_CompositionToScreen);

} // namespace
