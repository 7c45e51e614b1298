// The combat test battlefield with the spotting state cleared as well: the
// matrix and the pass flags, every enemy in view of the other by default.
#pragma once

#include <cstring>

#include "game/data/records/records_tables.h"

#include "game/rules/combat/spotting.h"

#include "tests/common/combat_fixture.h"

class SpottingTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        gPref[PREF_SPOT0] = 100;
        gPref[PREF_SPOT1] = 100;
        gPref[PREF_HIDDEN_FIRE] = 1;
    }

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
    // The unit's map object, its last-seen copy and its marker marked hidden.
    static void Hide(int n)
    {
        gLoc[n].Hidden = 1;
        gLoc[4221 + n].Hidden = 1;
        gLoc[2221 + n].Hidden = 1;
    }
};
