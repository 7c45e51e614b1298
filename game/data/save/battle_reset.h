// One reset of the whole battle state: every saved block and every table kept
// beside them (caches, counts, flags of the rules and screens) back to what
// start-up left in it, through the tables and resets their owners register
// (game/core/shell/state_resets.h). The opening menu starts each battle from
// it; tests start each case from ResetAllStartUpState.
#pragma once

#include <span>

#include "game/core/shell/state_resets.h"

// Every battle table to the bytes start-up left in it (the caches empty), the
// recorder empty, then every registered reset in the order of registration.
// What outlives battles (the preferences) stays as the player set it.
void ResetAllBattleState();
// ResetAllBattleState for a load, which writes the `overwritten` blocks whole
// right after: those keep their bytes (no registered reset reads them).
void ResetBattleStateForLoad(std::span<const battle_reset::Overwritten> overwritten);
// The same, and the preferences back to what start-up read: the whole state
// of a process as start-up left it.
void ResetAllStartUpState();
