/*
 * Paints the pictures of explosions, fire and shots from simple shapes. The frame number alone
 * drives size, colour and scatter, with no random source, so each build draws the same pictures.
 * ImpactBank and FireBank return sheets for the icon bank builder, while WriteAnimationShapes
 * encodes and writes the flight shapes itself. In all of them a picture's place in the sheet is
 * its frame number.
 */
#include "starter/builder/icons_effects.h"

#include <algorithm>
#include <cmath>

#include "formats/shp.h"

#include "starter/builder/canvas.h"
#include "starter/builder/text_source.h"

namespace starter {

namespace {

constexpr int kEffectFrames = 102;
constexpr double kPi = 3.14159265358979;

// The origin is the middle, rounded down: 24 by 24 gives 12, 12, and a blank 1 by 1 frame gives 0,
// 0.
Canvas CentredCanvas(int w, int h)
{
    Canvas c(w, h);
    c.SetOrigin(w / 2, h / 2);
    return c;
}

// A ragged ball of fire: radius r around the centre, hot core, smoky rim.
void Fireball(Canvas& c, int r, std::uint8_t rim, std::uint8_t body, std::uint8_t core, int seed)
{
    const int cx = c.Width() / 2, cy = c.Height() / 2;
    if (r <= 0) return;
    // Seven discs 51 degrees apart go nearly once round the centre (the last is at 306), and each
    // step of the seed turns them by 17 degrees. Body and core are painted over them afterwards,
    // so the order matters.
    for (int i = 0; i < 7; ++i) {
        const double a = (i * 51 + seed * 17) * kPi / 180;
        const int ox = static_cast<int>(std::lround(std::cos(a) * r * 0.55));
        const int oy = static_cast<int>(std::lround(std::sin(a) * r * 0.55));
        c.Disc(cx + ox, cy + oy, r / 2 + 1, rim);
    }
    c.Disc(cx, cy, r * 3 / 4 + 1, body);
    if (r > 3) c.Disc(cx, cy, r / 3 + 1, core);
}

// One frame of an explosion of 13 pictures: it flashes, grows and turns to smoke.
Canvas BlastFrame(int phase, int size, std::uint8_t hot, int seed)
{
    Canvas c = CentredCanvas(size, size);
    const int full = size / 2 - 1;
    // At size 40 the full radius is 19: phase 0 gives 5, phase 4 gives 16, and from phase 5 it
    // stays 19. The smoke from phase 8 shrinks by one a frame, to 15 at phase 12.
    const int r = phase < 5 ? full * (phase + 2) / 7 : full;
    if (phase < 8) Fireball(c, r, 110, hot, 11, seed + phase);
    else Fireball(c, r - (phase - 8), static_cast<std::uint8_t>(3 + (phase - 8) / 2), 4, 5, seed + phase);
    return c;
}

// Machine-gun strikes: a few small spurts of dust and sparks.
Canvas SparkFrame(int phase)
{
    Canvas c = CentredCanvas(24, 24);
    for (int i = 0; i < 4; ++i) {
        // The remainder keeps the centres between 4 and 19, so a disc of radius 2 stays inside the
        // 24 pixels.
        const int x = 4 + (i * 7 + phase * 3) % 16, y = 4 + (i * 11 + phase * 5) % 16;
        c.Disc(x, y, phase < 6 ? 2 : 1, phase < 4 ? std::uint8_t{14} : std::uint8_t{36});
    }
    return c;
}

} // namespace

fmt::ShapeSheet ImpactBank()
{
    fmt::ShapeSheet sheet;
    // Each blast takes 13 frames, and subtracting its first frame gives the phase: frame 50 is
    // phase 2 of the bomb. Unused frames still get a blank picture, or the later ones would move
    // down.
    for (int f = 0; f < kEffectFrames; ++f) {
        if (f < 13) sheet.push_back(BlastFrame(f, 40, 117, 1).Take());            // shell burst
        else if (f < 26) sheet.push_back(BlastFrame(f - 13, 32, 14, 2).Take());   // light high explosive
        else if (f < 39) sheet.push_back(BlastFrame(f - 26, 56, 15, 3).Take());   // heavy shell
        else if (f >= 48 && f < 61) sheet.push_back(BlastFrame(f - 48, 44, 110, 4).Take());  // bomb
        else if (f >= 61 && f < 74) sheet.push_back(SparkFrame(f - 61).Take());  // machine-gun strikes
        else sheet.push_back(CentredCanvas(1, 1).Take());
    }
    return sheet;
}

fmt::ShapeSheet FireBank()
{
    fmt::ShapeSheet sheet;
    for (int f = 0; f < kEffectFrames; ++f) {
        if (f < 46) {
            // Napalm spreads wide and low; the cluster frames (from 15) run on the same fire.
            Canvas c = CentredCanvas(64, 40);
            // The fire widens by two pixels a frame on each side, from 6 at frame 0 to the limit
            // of 30 at frame 12, where the five centres run from 2 to 62.
            const int spread = std::min(30, 6 + f * 2);
            for (int i = 0; i < 5; ++i) {
                const int x = 32 - spread + (i * spread * 2) / 4;
                const int r = 4 + (f + i * 3) % 6;
                // From frame 30 on, the flames take the smoke colours that BlastFrame uses for its
                // last phases.
                c.Disc(x, 20 + ((i + f) % 3) - 1, r, f < 30 ? std::uint8_t{117} : std::uint8_t{4});
                c.Disc(x, 20, r / 2, f < 30 ? std::uint8_t{14} : std::uint8_t{5});
            }
            sheet.push_back(c.Take());
        } else {
            sheet.push_back(CentredCanvas(1, 1).Take());
        }
    }
    return sheet;
}

fmt::ShapeSheet FlightShapes()
{
    // The order of the pushes fixes the frames: shell 0, tracer 1, missile 2. East is to the
    // right, so tips are painted at the high x end.
    fmt::ShapeSheet sheet;
    Canvas shell = CentredCanvas(8, 4);
    shell.FillRect(0, 1, 6, 3, 83);
    shell.FillRect(6, 1, 8, 3, 14);
    sheet.push_back(shell.Take());
    Canvas tracer = CentredCanvas(14, 2);
    tracer.FillRect(0, 0, 14, 2, 14);
    tracer.FillRect(10, 0, 14, 2, 11);
    sheet.push_back(tracer.Take());
    Canvas missile = CentredCanvas(18, 6);
    missile.FillRect(4, 2, 16, 4, 6);
    missile.FillRect(16, 2, 18, 4, 15);
    missile.Line(4, 0, 7, 2, 5);
    missile.Line(4, 5, 7, 3, 5);
    missile.FillRect(0, 2, 4, 4, 117);
    sheet.push_back(missile.Take());
    return sheet;
}

bool WriteAnimationShapes(const std::string& outDir, std::string& error)
{
    return WriteGameFile(outDir + "/game data/graphics/anim0000.shp", fmt::EncodeShpSheet(FlightShapes()), error);
}

} // namespace starter
