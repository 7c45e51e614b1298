// The battle state as the last screen the opening menu ran left it. The menu
// resets the whole battle state at its next rebuild, so a test that drives
// the menu and asserts what a battle, the set-up or the editor left reads it
// from this copy, taken the moment the nested screen returned.
#pragma once

#include <cstring>
#include <vector>

#include "game/core/shell/state_resets.h"

#include "game/app/shell/start_menu.h"

namespace kept_battle_state {

inline std::vector<std::vector<unsigned char>>& Copy()
{
    static std::vector<std::vector<unsigned char>> copy;
    return copy;
}

inline void Take()
{
    auto& copy = Copy();
    copy.clear();
    for (const battle_reset::TableEntry& t : battle_reset::Tables()) {
        const auto* bytes = static_cast<const unsigned char*>(t.Address);
        copy.emplace_back(bytes, bytes + t.Size);
    }
}

// Puts the copy back into the tables; nothing when no nested screen ran.
inline void Restore()
{
    const auto& copy = Copy();
    const auto& tables = battle_reset::Tables();
    if (copy.size() != tables.size()) return;
    for (std::size_t i = 0; i < tables.size(); ++i) std::memcpy(tables[i].Address, copy[i].data(), tables[i].Size);
}

// A variable of a registered table as the copy holds it; as it is now when
// no nested screen ran.
template <class T> T Kept(const T& var)
{
    T value = var;
    const auto& copy = Copy();
    const auto& tables = battle_reset::Tables();
    const auto* at = reinterpret_cast<const unsigned char*>(&var);
    for (std::size_t i = 0; i < copy.size() && i < tables.size(); ++i) {
        const auto* base = static_cast<const unsigned char*>(tables[i].Address);
        if (at >= base && at + sizeof(T) <= base + tables[i].Size) {
            std::memcpy(&value, copy[i].data() + (at - base), sizeof(T));
            break;
        }
    }
    return value;
}

// Wraps the menu's battle, editor and campaign entries so that each takes the
// copy when it returns. Call after the test has set its own services.
inline void WatchNestedScreens()
{
    Copy().clear();
    StartMenuServices& s = MenuServices();
    static void (*battle)() = nullptr;
    static void (*editor)() = nullptr;
    static void (*generated)() = nullptr;
    static void (*pbem)() = nullptr;
    static void (*longCampaign)() = nullptr;
    static void (*user)(std::int16_t) = nullptr;
    battle = s.RunBattle;
    editor = s.EditorSetupScreen;
    generated = s.RunGeneratedCampaign;
    pbem = s.RunPbemCampaign;
    longCampaign = s.RunLongCampaign;
    user = s.PlayUserCampaign;
    s.RunBattle = [] { battle(), Take(); };
    s.EditorSetupScreen = [] { editor(), Take(); };
    s.RunGeneratedCampaign = [] { generated(), Take(); };
    s.RunPbemCampaign = [] { pbem(), Take(); };
    s.RunLongCampaign = [] { longCampaign(), Take(); };
    s.PlayUserCampaign = [](std::int16_t n) { user(n), Take(); };
}

// The menu run whole, then the battle state as its last nested screen left it.
inline void RunStartMenuKeepingTheLastScreensState()
{
    WatchNestedScreens();
    RunStartMenu();
    Restore();
}

} // namespace kept_battle_state
