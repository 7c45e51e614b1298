// Palette cycling: nine ranges of palette entries rotate by one step a
// second (water, fire, lights) while a map screen has cycling on. The ranges
// come from "game data\cycle.dat", with built-in ones where it is missing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct PaletteCycleRange {
    std::int16_t first;
    std::int16_t last;
    std::int16_t length;
    std::int16_t offset;  // the current rotation step, 0 .. length - 1
    bool operator==(const PaletteCycleRange&) const = default;
};

inline constexpr int kPaletteCycleRangeCount = 9;
using PaletteCycleTable = std::array<PaletteCycleRange, kPaletteCycleRangeCount>;
inline constexpr const char* kPaletteCycleFile = "game data\\cycle.dat";
inline constexpr std::uint32_t kPaletteTimerMs = 1000;

PaletteCycleTable DefaultPaletteCycleTable();

struct PaletteCycleState {
    PaletteCycleTable ranges = DefaultPaletteCycleTable();
    bool cyclingOn = false;
    std::int32_t startDelay = 0;
    bool stepRunning = false;
    bool timerStarted = false;
};

extern PaletteCycleState gPaletteCycle;

bool StartPaletteTimer();
void StopPaletteTimer();
void StartPaletteCycling();
void StopPaletteCycling();
void PaletteTimerProc();
void StepPaletteCycle();
void ReadPaletteCycleTable();

// Replaces entry i by the i-th group of four numbers of the text, up to nine;
// reading stops at the first group that does not give four numbers that make
// a usable range. Returns the number of entries replaced.
int ParsePaletteCycleTable(std::string_view text, PaletteCycleTable& table);
