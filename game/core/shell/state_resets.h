// Resets of the tables kept beside the saved battle blocks. Each owner adds
// its reset once, from a static registrar, so the one reset of all battle
// state (ResetAllBattleState) needs no knowledge of the levels above it.
#pragma once

namespace battle_reset {
using ResetFn = void (*)();
void Register(ResetFn fn);
// Runs every registered reset in the order of registration.
void RunRegistered();

// Registers `fn` when the object is constructed at static initialisation.
struct Registrar {
    explicit Registrar(ResetFn fn) { Register(fn); }
};
} // namespace battle_reset
