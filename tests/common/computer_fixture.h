// The battlefield of the computer opponent's tests: the rule-test map with
// the computer playing side 1 (Defend) against side 0 (Assault), no display,
// and helpers for units of a class, formations and victory hexes.
#pragma once

#include <cstring>

#include "game/core/numbers/random.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/shell/display.h"
#include "game/rules/computer/computer_state.h"
#include "tests/common/step_fixture.h"

class ComputerTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Standard();
    }
    // A fresh map of the size with the standard battle of these tests.
    static void Fresh(int width, int height)
    {
        ResetBattle(width, height);
        Standard();
    }
    static void Standard()
    {
        ControlMode = 1;
        ScenarioState.Turn = 5;
        ScenarioState.GameLength = 20;
        ScenarioState.Mission[0] = 0;
        ScenarioState.Mission[1] = 3;
        ScenarioState.HomeEdge[0] = 0;
        ScenarioState.HomeEdge[1] = 1;
        ScenarioState.ScenarioLoaded = 0;
        gCampNum = 0;
        for (int v = 0; v < kVictoryHexes; ++v) {
            ScenarioState.VictoryHexTable.X[v] = ScenarioState.VictoryHexTable.Y[v] = 222;
            ScenarioState.VictoryHexTable.Owner[v] = 2;
        }
        for (auto& row : gWay)
            for (auto& p : row) p[0] = p[1] = -1;
        std::memset(gFormCon, 0, sizeof gFormCon);
        SideObjective[0] = SideObjective[1] = SideObjectiveHex{};
    }
    void TearDown() override
    {
        ControlMode = 2;
        StepTest::TearDown();
    }

    // A unit of the class as the OB would make it: its movement class, its
    // vehicle flag, strength and speed; it stands in formation `formation`.
    static UnitRecord& Unit(int n, int x, int y, int side, int unitClass, int formation = 0)
    {
        const int move = UnitClassMoveType[unitClass];
        UnitRecord& u = PlaceUnit(n, x, y, side, unitClass, move == 8 ? 0 : move);
        u.Strength = 10;
        u.Formation = static_cast<std::int16_t>(formation);
        u.AiTarget = -1;
        u.CrewLink = -1;
        u.Experience = 70;
        FormationRecord& f = gForm[formation];
        if (!f.InUse) {
            f.InUse = 1;
            f.Side = static_cast<std::int16_t>(side);
            f.HqUnit = static_cast<std::int16_t>(n);
            f.HigherHqUnit = -1;
        }
        return u;
    }
    static void VictoryHex(int v, int x, int y, int owner, int value = 20)
    {
        ScenarioState.VictoryHexTable.X[v] = static_cast<std::uint8_t>(x);
        ScenarioState.VictoryHexTable.Y[v] = static_cast<std::uint8_t>(y);
        ScenarioState.VictoryHexTable.Owner[v] = static_cast<std::uint8_t>(owner);
        ScenarioState.VictoryHexTable.Value[v] = static_cast<std::uint8_t>(value);
    }
    static void Sees(int a, int b) { gLosList[a][b] = 1; }
};
