// What the combat rules ask of the computer opponent, whose rules stand above
// them: its artillery's answer to activity seen at a hex, and its hot keys
// while it acts. The computer hands both down at start-up
// (InstallComputerHooks); a call before that throws, naming the hook.
#pragma once

#include <cstdint>

struct ComputerHooks {
    // Lets a computer side bombard a hex where activity was noticed.
    void (*reactToActivity)(std::int16_t column, std::int16_t row, std::int16_t chance, std::int16_t side) = nullptr;
    // One event step and one key while the computer acts.
    void (*hotkeys)() = nullptr;
};

void SetComputerHooks(const ComputerHooks& hooks);
const ComputerHooks& InstalledComputerHooks();
// The name of the first hook not installed, or nullptr when both are.
const char* MissingComputerHook();

// The calls the rules make, each through its installed hook.
void ReactToActivityAtHex(std::int16_t column, std::int16_t row, std::int16_t chance, std::int16_t side);
void PollComputerHotkeys();
