/*
 * Animates colours by writing shifted copies of gGamePalette entries to the display palette. The
 * window timer calls PaletteTimerProc, which runs StepPaletteCycle while cycling is on, and that
 * rotates the ranges held in gPaletteCycle. The timer and the cycling switch are independent: both
 * must be started before anything moves. ReadPaletteCycleTable can replace the built-in ranges
 * from a file.
 */
#include "game/view/toolkit/palette_cycle.h"

#include <cctype>
#include <string>
#include <vector>

#include "formats/file_io.h"

#include "platform/draw_surface.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"

PaletteCycleState gPaletteCycle;

PaletteCycleTable DefaultPaletteCycleTable()
{
    return {{{240, 243, 4, 0},
             {244, 249, 6, 0},
             {250, 255, 6, 0},
             {112, 116, 5, 0},
             {224, 228, 5, 0},
             {117, 119, 3, 0},
             {229, 231, 3, 0},
             {120, 127, 8, 0},
             {232, 239, 8, 0}}};
}

bool StartPaletteTimer()
{
    // A repeated call does not start a second timer; after a failed start the flag stays false, so
    // a later call tries again.
    if (gPaletteCycle.timerStarted) return true;
    gPaletteCycle.timerStarted = GameWindowLayer().StartTimer(kPaletteTimerId, kPaletteTimerMs);
    return gPaletteCycle.timerStarted;
}

void StopPaletteTimer()
{
    if (!gPaletteCycle.timerStarted) return;
    GameWindowLayer().StopTimer(kPaletteTimerId);
    gPaletteCycle.timerStarted = false;
}

void StartPaletteCycling()
{
    if (gPaletteCycle.cyclingOn) return;
    gPaletteCycle.cyclingOn = true;
    gPaletteCycle.startDelay = 1;
}

void StopPaletteCycling()
{
    if (!gPaletteCycle.cyclingOn) return;
    gPaletteCycle.cyclingOn = false;
    // Entries already moved by RotateRange would otherwise keep their shifted colours. The offsets
    // are not reset, so cycling resumes from the step it had reached.
    SetGamePalette();
}

void PaletteTimerProc()
{
    if (gPaletteCycle.cyclingOn) StepPaletteCycle();
}

namespace {

// Colours are read from gGamePalette, which stays unchanged, so offset is the full shift and not
// an addition to the last one. For 240 to 243 with length 4 and offset 1, colour 240 goes to entry
// 241, and colour 243 would go to 244, which wraps to 240.
void RotateRange(PaletteCycleRange& r)
{
    for (int c = r.first; c <= r.last; ++c) {
        int target = c + r.offset;
        if (target > r.last) target -= r.length;
        plat::SetPaletteEntry(target, gGamePalette[static_cast<std::size_t>(c)]);
    }
    if (++r.offset >= r.length) r.offset = 0;
}

// One decimal number as "%d" reads it: blanks first, then an optional sign
// and at least one digit.
bool ScanInt(std::string_view text, std::size_t& pos, long long& value)
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    std::size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
    const std::size_t digits = p;
    long long v = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
        // Further digits are skipped once v reaches 1,000,000, so it never exceeds 9,999,999 and
        // cannot overflow; UsableRange rejects numbers that large.
        if (v < 1'000'000) v = v * 10 + (text[p] - '0');
        ++p;
    }
    // A sign without digits fails and leaves pos in front of the sign.
    if (p == digits) return false;
    pos = p;
    value = negative ? -v : v;
    return true;
}

// Indices outside the palette or an offset outside the range would make a
// step write or read beyond the palette, so such a range counts as unreadable.
bool UsableRange(const long long (&v)[4])
{
    const long long first = v[0], last = v[1], length = v[2], offset = v[3];
    // The last test covers the wrap in RotateRange, whose lowest wrapped target is last + 1 -
    // length. A range 0 to 3 with length 6 could reach entry -2 and is refused.
    return first >= 0 && last <= 255 && first <= last && length >= 1 && length <= 256 && offset >= 0 &&
           offset < length && last - length + 1 >= 0;
}

} // namespace

void StepPaletteCycle()
{
    // A step that arrives while another is still running is dropped, so the offsets advance once
    // per completed step.
    if (gPaletteCycle.stepRunning) return;
    gPaletteCycle.stepRunning = true;
    // A tick that lowers the delay shows nothing yet: the first tick after
    // cycling starts is used up by the delay.
    if (gPaletteCycle.startDelay > 0) {
        --gPaletteCycle.startDelay;
    } else if (gPaletteCycle.cyclingOn) {
        for (PaletteCycleRange& r : gPaletteCycle.ranges) RotateRange(r);
    }
    gPaletteCycle.stepRunning = false;
}

int ParsePaletteCycleTable(std::string_view text, PaletteCycleTable& table)
{
    std::size_t pos = 0;
    int replaced = 0;
    for (PaletteCycleRange& entry : table) {
        long long v[4];
        // All four numbers are read and checked before the entry changes, so a broken group leaves
        // its entry whole. Two good groups followed by a word return 2, and the other seven
        // entries keep their values.
        for (long long& x : v) {
            if (!ScanInt(text, pos, x)) return replaced;
        }
        if (!UsableRange(v)) return replaced;
        entry = {static_cast<std::int16_t>(v[0]), static_cast<std::int16_t>(v[1]),
                 static_cast<std::int16_t>(v[2]), static_cast<std::int16_t>(v[3])};
        ++replaced;
    }
    return replaced;
}

void ReadPaletteCycleTable()
{
    std::vector<std::uint8_t> bytes;
    // When the file cannot be read, the present ranges stay in force.
    if (!fmt::ReadWholeFile(ResolveGamePath(kPaletteCycleFile), bytes)) return;
    const std::string text(bytes.begin(), bytes.end());
    ParsePaletteCycleTable(text, gPaletteCycle.ranges);
}
