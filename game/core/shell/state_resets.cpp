/*
 * Keeps a byte copy of each registered table and writes it back on request. Registration takes the
 * first copy, TakeStartUpValues replaces it for all but Empty tables, and RestoreTables copies it
 * back. RunRegistered calls the resets that need code instead of bytes.
 */
#include "game/core/shell/state_resets.h"

#include <cstring>

namespace battle_reset {

namespace {
std::vector<ResetFn>& Resets()
{
    // A local static is built at its first use, so registrars in other files can add to it in
    // whatever order they are initialised.
    static std::vector<ResetFn> resets;  // filled during static initialisation only
    return resets;
}

std::vector<TableEntry>& TableList()
{
    static std::vector<TableEntry> tables;  // filled during static initialisation only
    return tables;
}

void TakeBytes(TableEntry& t)
{
    const auto* bytes = static_cast<const unsigned char*>(t.Address);
    t.Start.assign(bytes, bytes + t.Size);
}
} // namespace

void RegisterTable(void* address, std::size_t size, const char* name, Kind kind)
{
    if (address == nullptr || size == 0) return;
    TableEntry& t = TableList().emplace_back(TableEntry{address, size, name, kind, {}});
    TakeBytes(t);
}

const std::vector<TableEntry>& Tables() { return TableList(); }

void TakeStartUpValues()
{
    for (TableEntry& t : TableList())
        if (t.WhatReset != Kind::Empty) TakeBytes(t);
}

namespace {
bool Covered(const TableEntry& t, std::span<const Overwritten> overwritten)
{
    // Tables of the other kinds are never excused by an overwritten block.
    if (t.WhatReset != Kind::StartUp) return false;
    const auto* begin = static_cast<const unsigned char*>(t.Address);
    for (const Overwritten& o : overwritten) {
        const auto* from = static_cast<const unsigned char*>(o.Address);
        // A table only partly inside the block is restored whole.
        if (begin >= from && begin + t.Size <= from + o.Size) return true;
    }
    return false;
}
} // namespace

void RestoreTables(bool outlives, std::span<const Overwritten> overwritten)
{
    for (const TableEntry& t : TableList())
        if ((outlives || t.WhatReset != Kind::Outlives) && !Covered(t, overwritten))
            std::memcpy(t.Address, t.Start.data(), t.Size);
}

void Register(ResetFn fn)
{
    if (fn != nullptr) Resets().push_back(fn);
}

void RunRegistered()
{
    for (ResetFn fn : Resets()) fn();
}

} // namespace battle_reset
