/*
 * Computes the 256-colour palette from fixed colours and ramps, as 768 bytes of red, green and
 * blue in turn. Build fills the entries in stages: the inks and ramps up to 127 come first,
 * because the darker copies at 128..239 are calculated from them, and the last sixteen entries
 * follow. GamePalette runs it once and hands out the same array from then on.
 */
#include "formats/game_palette.h"

namespace fmt {

namespace {

struct Rgb {
    int r, g, b;
};

using Palette = std::array<std::uint8_t, 768>;

// Components are cut to a byte without clamping, so callers must keep them within 0..255 and the
// index below 256.
void Set(Palette& p, int index, Rgb c)
{
    p[std::size_t(index) * 3 + 0] = std::uint8_t(c.r);
    p[std::size_t(index) * 3 + 1] = std::uint8_t(c.g);
    p[std::size_t(index) * 3 + 2] = std::uint8_t(c.b);
}

// count colours from `from` to `to`, both included.
void Ramp(Palette& p, int first, int count, Rgb from, Rgb to)
{
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 makes the last step land exactly on the end colour; a
        // single-colour ramp divides by 1 instead of 0. Integer division drops the fraction: the
        // red of the grass ramp goes 40, 55, 71 and so on up to 150.
        const int d = count > 1 ? count - 1 : 1;
        Set(p, first + i,
            {from.r + (to.r - from.r) * i / d, from.g + (to.g - from.g) * i / d, from.b + (to.b - from.b) * i / d});
    }
}

Palette Build()
{
    Palette p{};
    Set(p, 0, {0, 0, 0});
    const int greys[9] = {23, 44, 64, 84, 104, 124, 150, 176, 204};
    for (int i = 0; i < 9; ++i) Set(p, 1 + i, {greys[i], greys[i], greys[i]});
    Set(p, 10, {232, 232, 212});
    Set(p, 11, {255, 255, 255});
    Set(p, 12, {60, 120, 200});
    Set(p, 13, {120, 220, 255});
    Set(p, 14, {255, 224, 64});
    Set(p, 15, {210, 0, 0});

    Ramp(p, 16, 8, {40, 70, 20}, {150, 190, 90});      // grass
    Ramp(p, 24, 8, {15, 40, 15}, {80, 120, 60});       // woods
    Ramp(p, 32, 8, {60, 40, 20}, {170, 130, 80});      // earth
    Ramp(p, 40, 8, {250, 220, 120}, {140, 110, 50});   // sand; 40 is an ink
    Ramp(p, 48, 8, {60, 60, 60}, {200, 200, 200});     // stone and roads
    Ramp(p, 56, 8, {80, 20, 15}, {220, 110, 80});      // brick and roofs
    Ramp(p, 64, 8, {20, 40, 90}, {110, 160, 220});     // water
    Ramp(p, 72, 8, {45, 50, 25}, {150, 150, 90});      // olive drab
    Ramp(p, 80, 8, {0, 0, 0}, {70, 70, 70});           // near black; 83 the shadow
    Ramp(p, 88, 8, {90, 75, 45}, {220, 200, 150});     // khaki
    Ramp(p, 96, 8, {170, 175, 180}, {255, 255, 255});  // snow and light; 99 an ink
    const Rgb flags[8] = {{200, 0, 0}, {240, 240, 240}, {0, 50, 160}, {250, 210, 0},
                          {0, 130, 60}, {10, 10, 10}, {240, 120, 0}, {90, 160, 230}};
    for (int i = 0; i < 8; ++i) Set(p, 104 + i, flags[i]);
    // Cycling ranges 112..116 (water shimmer), 117..119 (fire), 120..127 (lights).
    const Rgb shimmer[5] = {{40, 90, 160}, {60, 110, 185}, {90, 140, 210}, {60, 110, 185}, {45, 95, 170}};
    for (int i = 0; i < 5; ++i) Set(p, 112 + i, shimmer[i]);
    Set(p, 117, {255, 80, 0});
    Set(p, 118, {255, 160, 0});
    Set(p, 119, {255, 230, 60});
    Ramp(p, 120, 8, {200, 40, 0}, {255, 255, 140});

    // Each copy has three fifths of the original's brightness: 255 becomes 153. Entry 16 goes to
    // 128 and 127 to 239, so the copies of the cycling entries 112..127 land on 224..239. Entries
    // below 16 get no copy.
    for (int i = 16; i < 128; ++i)
        Set(p, i + kShadeOffset, {p[i * 3] * 3 / 5, p[i * 3 + 1] * 3 / 5, p[i * 3 + 2] * 3 / 5});

    Ramp(p, 240, 4, {239, 171, 35}, {255, 250, 200});  // gold lights; 240..243 inks
    Ramp(p, 244, 6, {180, 30, 0}, {255, 170, 40});     // flames
    Ramp(p, 250, 6, {95, 90, 85}, {175, 167, 159});    // smoke
    return p;
}

} // namespace

const std::array<std::uint8_t, 768>& GamePalette()
{
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays valid until the program ends.
    static const Palette palette = Build();
    return palette;
}

} // namespace fmt
