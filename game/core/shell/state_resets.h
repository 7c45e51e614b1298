// Resets of the tables kept beside the saved battle blocks. Each owner adds
// its tables once, from a static registrar, so the one reset of all battle
// state (ResetAllBattleState) needs no knowledge of the levels above it.
#pragma once

#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

namespace battle_reset {

// What a registered table goes back to, and when.
enum class Kind {
    StartUp,   // a battle writes it: back to the bytes start-up left in it
    Empty,     // a cache start-up may fill: back to its bytes at program start
    Outlives,  // start-up loads it and it outlives battles (the preferences):
               // kept by the battle reset, back to start-up's bytes only in a
               // reset of the whole process state
};

struct TableEntry {
    void* Address;
    std::size_t Size;
    const char* Name;
    Kind WhatReset;
    std::vector<unsigned char> Start;  // the bytes the reset puts back
};

// Registers a table or variable; its start bytes are its bytes now (its
// registrar stands after its definition, so they are its program-start value).
void RegisterTable(void* address, std::size_t size, const char* name, Kind kind = Kind::StartUp);
// Every registered table, in the order of registration.
const std::vector<TableEntry>& Tables();
// Takes the bytes of every StartUp and Outlives table as their start bytes:
// start-up calls it once it has loaded what the opening menu starts from.
void TakeStartUpValues();
// A block that is written whole right after a reset (a load's chunk).
struct Overwritten {
    const void* Address;
    std::size_t Size;
};
// Puts the start bytes back into every table the reset of `outlives` covers,
// but a StartUp table that lies inside one of `overwritten` stays as it is.
void RestoreTables(bool outlives, std::span<const Overwritten> overwritten = {});

struct Table {
    Table(void* address, std::size_t size, const char* name, Kind kind = Kind::StartUp)
    {
        RegisterTable(address, size, name, kind);
    }
};

// Resets of state that is no plain table (buffers that free their memory,
// objects with owners): run after the tables are restored.
using ResetFn = void (*)();
void Register(ResetFn fn);
// Runs every registered reset in the order of registration.
void RunRegistered();

// Registers `fn` when the object is constructed at static initialisation.
struct Registrar {
    explicit Registrar(ResetFn fn) { Register(fn); }
};
} // namespace battle_reset

// Registers the variable `var` (a name at namespace scope) as a battle table.
#define KRV_BATTLE_TABLE(var)                                                                          \
    static_assert(std::is_trivially_copyable_v<std::remove_all_extents_t<decltype(var)>>, #var " is no plain table"); \
    const battle_reset::Table var##BattleTable(&(var), sizeof(var), #var)
