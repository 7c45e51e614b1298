// The rule test battlefield with the spotting state cleared as well: the
// matrix, the pass flags and the view hooks.
#pragma once

#include <cstring>

#include "game/combat/rules/combat_state.h"
#include "game/combat/rules/spotting.h"
#include "game/data/records/records_tables.h"
#include "tests/rules/rules_fixture.h"

class SpottingTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        std::memset(gLosList, 0, sizeof gLosList);
        DeploymentScreenOpenFlag = 0;
        SpottingPassActive = 0;
        LaunchRespottingPass = 0;
        StandOffAttackFlag = 0;
        LastShotRange = 0;
        SetSpottingViewHooks({});
        gPref[PREF_SPOT0] = 100;
        gPref[PREF_SPOT1] = 100;
        gPref[PREF_HIDDEN_FIRE] = 1;
    }
    void TearDown() override { SetSpottingViewHooks({}); }

    // A unit facing its enemy along the row (hull bearing 0 points to growing
    // columns), with men and some experience.
    static UnitRecord& Soldier(int n, int x, int y, int side, int unitClass = 1)
    {
        UnitRecord& u = PlaceUnit(n, x, y, side, unitClass);
        u.Strength = 10;
        u.Experience = 60;
        u.Size = 2;
        u.Vision = 0;
        u.HullFacing = side == 0 ? 0 : 180;
        u.TurretFacing = u.HullFacing;
        return u;
    }
    // The unit's map object and its last-seen copy marked hidden.
    static void Hide(int n)
    {
        gLoc[n].Hidden = 1;
        gLoc[4221 + n].Hidden = 1;
        gLoc[2221 + n].Hidden = 1;
    }
};
