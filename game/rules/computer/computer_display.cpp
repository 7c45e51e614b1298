/*
 * Keeps one set of screen hooks, replaced whole and read by reference.
 */
#include "game/rules/computer/computer_display.h"

namespace {
ComputerDisplay gDisplay;
} // namespace

void SetComputerDisplay(const ComputerDisplay& display) { gDisplay = display; }
const ComputerDisplay& CurrentComputerDisplay() { return gDisplay; }
