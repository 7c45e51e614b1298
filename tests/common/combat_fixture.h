// The battlefield of the rule tests with the combat state at its start
// values, a weapon cache of test weapons and a display that records what the
// rules show instead of drawing it.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "game/rules/combat/combat_display.h"
#include "tests/common/recording_display.h"
#include "game/rules/combat/combat_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/rules/units/rule_display.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"
#include "tests/common/small_battle.h"

class CombatTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        gPref[PREF_HIT0] = gPref[PREF_HIT1] = 100;
        gPref[PREF_AMMO] = 1;
        savedSettings_ = gSettings;
        display_.Clear();
        display_.soundsPlay = true;
        display_.soundsPresent = {2, 25, 53, 77};
    }
    void TearDown() override
    {
        gSettings = savedSettings_;
    }

    // What the combat rules showed of the message bar, status line, sounds,
    // cursor and shots, one line per call: "print x y text", "sound n", ...
    // (The lines are gathered again at each call into the same vector, so two
    // calls in a row give iterators of one range.)
    const std::vector<std::string>& ShownLines() const
    {
        std::vector<std::string> shown;
        for (const std::string& l : display_.lines)
            for (const std::string& w : shownWords_)
                if (l == w || l.rfind(w + " ", 0) == 0) shown.push_back(l);
        shown_ = shown;
        return shown_;
    }

    static std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + " "; }

    bool Shown(const std::string& line) const
    {
        for (const std::string& s : ShownLines())
            if (s == line) return true;
        return false;
    }

    // A weapon in cache slot `slot`.
    static WeaponRecord& Weapon(int slot, int weaponClass, int warhead, int accuracy, int range)
    {
        WeaponRecord& w = WeaponCache[slot];
        std::memset(&w, 0, sizeof w);
        std::snprintf(w.Name, sizeof w.Name, "Weapon %d", slot);
        w.WeaponClass = static_cast<std::uint8_t>(weaponClass);
        w.Warhead = static_cast<std::uint8_t>(warhead);
        w.Accuracy = static_cast<std::uint8_t>(accuracy);
        w.Range = static_cast<std::uint8_t>(range);
        w.InUse = 1;
        return w;
    }

    // One weapon of each class 1..25 in cache slots 101..125 (slot 100 + class),
    // with the rounds, penetrations and ranges typical of the class.
    static void WeaponOfEveryClass()
    {
        struct Row {
            int warhead, accuracy, range, minRange, he, ap, heat;
        };
        static constexpr Row kRows[26] = {
            {},           {1, 20, 8, 0, 1, 1, 0},   {2, 16, 6, 0, 3, 222, 30}, {2, 20, 20, 0, 2, 2, 0},
            {2, 20, 15, 0, 2, 4, 0},  {2, 20, 20, 0, 2, 10, 0}, {4, 30, 40, 0, 12, 60, 40}, {6, 20, 150, 0, 20, 20, 0},
            {2, 12, 1, 0, 2, 0, 0},   {3, 12, 2, 0, 3, 0, 0},   {8, 15, 250, 0, 30, 0, 0},  {6, 12, 24, 0, 6, 10, 0},
            {3, 40, 60, 3, 3, 0, 20}, {3, 40, 40, 2, 0, 0, 80}, {6, 12, 220, 0, 8, 222, 20}, {2, 10, 220, 0, 2, 0, 0},
            {8, 30, 80, 2, 8, 0, 0},  {9, 30, 60, 0, 9, 222, 80}, {8, 10, 2, 0, 4, 0, 0},  {2, 25, 20, 0, 4, 12, 0},
            {3, 40, 40, 2, 0, 0, 90}, {3, 40, 40, 2, 0, 0, 95}, {3, 20, 6, 0, 2, 222, 60}, {4, 20, 200, 0, 4, 222, 60},
            {6, 20, 220, 0, 6, 222, 60}, {5, 10, 1, 0, 6, 0, 20},
        };
        for (int c = 1; c <= 25; ++c) {
            const Row& r = kRows[c];
            WeaponRecord& w = Weapon(100 + c, c, r.warhead, r.accuracy, r.range);
            w.SabotRange = static_cast<std::uint8_t>(r.minRange);
            w.Penetration[0] = static_cast<std::uint8_t>(r.he);
            w.Penetration[1] = static_cast<std::uint8_t>(r.ap);
            w.Penetration[3] = static_cast<std::uint8_t>(r.heat);
            w.Kill[0] = static_cast<std::uint8_t>(r.he + 2);
        }
    }

    // Gives unit u weapon w in slot k with rounds of HE, AP, sabot, HEAT.
    static void Arm(int u, int k, int w, int he, int ap = 0, int sabot = 0, int heat = 0)
    {
        UnitRecord& unit = gUnit[u];
        unit.WeaponSlot[k] = static_cast<std::int16_t>(w);
        unit.WeaponActive[k] = 1;
        unit.WeaponKnockedOut[k] = 0;
        unit.Ammo[k][0] = static_cast<std::uint8_t>(he);
        unit.Ammo[k][1] = static_cast<std::uint8_t>(ap);
        unit.Ammo[k][2] = static_cast<std::uint8_t>(sabot);
        unit.Ammo[k][3] = static_cast<std::uint8_t>(heat);
    }

    RecordingDisplay display_;
    std::vector<std::string> shownWords_{"clear", "print", "cursor", "status", "sound", "follow", "shot"};

private:
    mutable std::vector<std::string> shown_;
    GameSettings savedSettings_;
};
