// One reset of the whole battle state: every saved block back to what a
// freshly started game holds, and every table kept beside them (caches,
// counts, flags of the rules and screens) through the resets their owners
// register (game/core/shell/state_resets.h). The menu starts each battle from
// it; tests start each case from it.
#pragma once

// Saved blocks to their start values (zero; map objects off the map), the
// recorder empty, the unit-type and weapon caches empty, the e-mail working
// state cleared, then every registered reset in the order of registration.
void ResetAllBattleState();
