// One reset of the whole battle state: every saved block back to what a
// freshly started game holds, and every table kept beside them (caches,
// counts, flags of the rules and screens) through the resets their owners
// register. The menu starts each battle from it; tests start each case from it.
#pragma once

namespace battle_reset {
using ResetFn = void (*)();
// Adds a reset of a table the registry does not hold; the owner calls it once,
// from a static registrar, so this level needs no knowledge of upper levels.
void Register(ResetFn fn);

// Registers `fn` when the object is constructed at static initialisation.
struct Registrar {
    explicit Registrar(ResetFn fn) { Register(fn); }
};
} // namespace battle_reset

// Saved blocks to their start values (zero; map objects off the map), the
// recorder empty, the unit-type and weapon caches empty, the e-mail working
// state cleared, then every registered reset in the order of registration.
void ResetAllBattleState();
