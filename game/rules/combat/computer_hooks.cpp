/*
 * Keeps one file-local set of function pointers and sends the combat rules' calls through it,
 * throwing std::logic_error when the needed pointer is null.
 */
#include "game/rules/combat/computer_hooks.h"

#include <stdexcept>
#include <string>

namespace {

ComputerHooks gHooks;

// A rule that runs before start-up installed the hooks would silently lose
// the computer's answer; it stops instead.
[[noreturn]] void FailMissing(const char* name)
{
    throw std::logic_error(std::string("The computer's ") + name +
                           " hook is not installed: start-up installs it (InstallComputerHooks).");
}

} // namespace

// Replaces the whole set, so a null member drops a hook installed earlier.
void SetComputerHooks(const ComputerHooks& hooks) { gHooks = hooks; }

const ComputerHooks& InstalledComputerHooks() { return gHooks; }

const char* MissingComputerHook()
{
    // Checked in a fixed order: with both hooks missing, only the activity reaction is named.
    if (gHooks.reactToActivity == nullptr) return "activity reaction";
    if (gHooks.hotkeys == nullptr) return "hot-key";
    return nullptr;
}

void ReactToActivityAtHex(std::int16_t column, std::int16_t row, std::int16_t chance, std::int16_t side)
{
    if (gHooks.reactToActivity == nullptr) FailMissing("activity reaction");
    gHooks.reactToActivity(column, row, chance, side);
}

void PollComputerHotkeys()
{
    if (gHooks.hotkeys == nullptr) FailMissing("hot-key");
    gHooks.hotkeys();
}
