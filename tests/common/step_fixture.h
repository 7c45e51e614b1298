// The battlefield of the movement, transport, destruction and obstacle tests:
// the rule-test map plus the state these rules touch, and a message display
// that keeps what the rules printed instead of drawing it.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "game/data/flow/turn_state.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/combat/spotting.h"

#include "game/screens/battle/orders_screen.h"

#include "tests/common/recording_display.h"
#include "tests/common/small_battle.h"

namespace step_test {

// The display of the running step test.
inline RecordingDisplay* gDisplay = nullptr;

// The texts the rules printed.
inline std::vector<std::string>& Printed() { return gDisplay->texts; }

inline bool Shows(const std::string& text)
{
    for (const std::string& s : Printed())
        if (s == text)
            return true;
    return false;
}

}  // namespace step_test

class StepTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        ResetStepState();
        step_test::Printed().clear();
    }

    StepTest() { step_test::gDisplay = &display_; }
    ~StepTest() override { step_test::gDisplay = nullptr; }
    RecordingDisplay display_;  // headless: the rules' waits return at once

    // The rule-test map again, with the state of these rules reset too.
    static void ResetBattle(int width, int height)
    {
        RulesTest::ResetBattle(width, height);
        ResetStepState();
    }

    static void ResetStepState()
    {
        std::fill(std::begin(gSmoke), std::end(gSmoke), std::int16_t{-1});
        std::fill(std::begin(gRoad), std::end(gRoad), std::int16_t{-1});
        std::fill(std::begin(gPaved), std::end(gPaved), std::int16_t{-1});
        std::memset(gLosList, 0, sizeof gLosList);
        std::memset(&ScenarioState.VictoryHexTable, 0, sizeof ScenarioState.VictoryHexTable);
        UndoMove = UndoMoveRecord{};
        DestroyInProgress = 0;
        SmokeRedraw = 0;
        ClusterRoundFlag = 0;
        InScenarioEditor = 0;
        CurrentSide = 0;
        ScenarioState.Turn = 3;
        gSettings.ShowBlastCircles = false;
        gPref[PREF_MINES] = 1;
        gPref[PREF_BREAK] = 1;
        step_test::Printed().clear();
    }

    // A weapon in cache slot n of the class and warhead.
    static void Weapon(int n, int weaponClass, int warhead, int kill = 0)
    {
        WeaponCache[n] = WeaponRecord{};
        WeaponCache[n].WeaponClass = static_cast<std::uint8_t>(weaponClass);
        WeaponCache[n].Warhead = static_cast<std::uint8_t>(warhead);
        WeaponCache[n].Kill[0] = static_cast<std::uint8_t>(kill);
        WeaponCache[n].InUse = 1;
    }
    // Arms slot 0 of the unit with weapon n and its rounds of HE.
    static void Arm(UnitRecord& u, int n, int rounds)
    {
        u.WeaponSlot[0] = static_cast<std::int16_t>(n);
        u.WeaponActive[0] = 1;
        u.Ammo[0][0] = static_cast<std::uint8_t>(rounds);
    }
};
