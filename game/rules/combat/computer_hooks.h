// What the combat rules ask of the computer opponent, whose rules stand above
// them: its artillery's answer to activity seen at a hex. The computer hands
// it down at start-up (InstallComputerHooks); a call before that throws,
// naming the hook. (The watching player's keys are the screens' own, through
// the frames role: game/data/display/frames.h.)
#pragma once

#include <cstdint>

struct ComputerHooks {
    // Lets a computer side bombard a hex where activity was noticed.
    void (*reactToActivity)(std::int16_t column, std::int16_t row, std::int16_t chance, std::int16_t side) = nullptr;
};

void SetComputerHooks(const ComputerHooks& hooks);
const ComputerHooks& InstalledComputerHooks();
// The name of the hook not installed, or nullptr when it is.
const char* MissingComputerHook();

// The calls the rules make, each through its installed hook.
void ReactToActivityAtHex(std::int16_t column, std::int16_t row, std::int16_t chance, std::int16_t side);
