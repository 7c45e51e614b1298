// Light aircraft: two circuits over the observation area, spotting as they go.
#include "game/rules/combat/spotting_runs.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"

#include "game/data/combat/air_flags.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/air_attack.h"
#include "game/rules/combat/flight_common.h"
#include "game/rules/combat/spotting.h"

namespace {

// The difference of two draws over the same range centres on zero, so small offsets come up more
// often than large ones.
int Spread(int n)
{
    const int a = Random(S16(n));
    return a - Random(S16(n));
}

// L is the leg length in hexes, wx and wy the hex where the next turn is due, and h the countdown
// to the crash once the aircraft is at damage capacity.
struct Circuit {
    Flight f;
    int h = 120, n = 1, L = 4, wx = 0, wy = 0, legs = 0, circuit = 1, eighths = 0;
    bool down = false;
};

// Each call turns one direction on and sets the next waypoint L hexes ahead. The first circuit has
// six legs and the second seven: starting from L 4, that is six legs of 4 and then seven of 7. The
// call after the last leg ends the run and turns for the exit.
void AtWaypoint(Circuit& c)
{
    Flight& f = c.f;
    if (c.legs < 7 && !c.down) {
        f.d = WrapDirection(S16(f.d + 1));
        std::int16_t nx = 0, ny = 0;
        StepHex(f.d, S16(c.L), f.x, f.y, nx, ny);
        c.wx = nx;
        c.wy = ny;
        FaceAlongCourse(f);
        UpdateSpottingAndReactionFire(f.u, kSpotAfterMove, 0);
        ++c.legs;
        if (c.circuit == 1 && c.legs == 6) {  // a second, wider circuit follows
            c.circuit = 2;
            c.legs = 0;
            c.L += 3;
        }
        return;
    }
    if (c.down) return;
    FlightMessage(18, 4, "%.15s completes spotting run", f.A().Name);
    CurrentMessages().RefreshPane(5);
    TurnToExit(f);
    c.wx = kNoAimHex;
}

} // namespace

void FlySpottingRun(std::int16_t unit)
{
    if (unit < 0 || unit >= UnitCount || unit >= kMaxUnits) return;
    Circuit c;
    c.f.u = unit;
    Flight& f = c.f;
    UnitRecord& A = f.A();
    StartFlight(f, 3, FlightView::Own);
    A.Stabiliser = 10;
    // Speed 60 gives n 2 and legs of 8 hexes, which the second circuit lengthens to 11.
    c.n = A.Speed <= 20 ? 1 : A.Speed <= 89 ? 2 : 3;
    c.L = std::min(4 * c.n, 24);
    c.wx = A.TargetX + Spread(5);
    c.wy = A.TargetY + Spread(5);
    EnterTowards(f, S16(c.wx), S16(c.wy), 250, false);
    FlightMessage(18, 4, "%.15s performing spotting run", A.Name);
    CurrentMessages().RefreshPane(5);
    CurrentSounds().PlaySound(203);
    do {
        if (StepFlight(f, 250) && ++c.eighths % 4 == 0 && !c.down) CurrentSounds().PlaySound(203);
        WaitMs(50);
        CheckReactionFire(f, c.n, false);
        if (AtDamageCapacity(A) && !c.down) {
            GoDown(f, 0, true);
            c.wx = kNoAimHex;
            c.down = true;
        }
        RefreshAircraftSightings(unit);
        f.L().Hidden = 0;
        if (f.x == c.wx && f.y == c.wy) AtWaypoint(c);
        // h starts at 120, so a stricken aircraft flies on for twelve passes before it crashes.
        // That path returns without EndFlight and shows the map cursor itself.
        if (AtDamageCapacity(A)) c.h -= 10;
        if (c.h < 1) {
            CrashFlight(f, 0, 180);
            CurrentMapEffects().SetMapCursorHidden(false);
            return;
        }
    } while (IsInsideMapBorder(f.x, f.y));
    EndFlight(f, true);
}

void RunSpottingRuns(std::int16_t side)
{
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        UnitRecord& U = gUnit[u];
        // A delay of 6 or more means the run is not due yet. Clearing Target after the flight
        // keeps the same order from being flown again.
        if (!U.InUse || U.Side != side || U.Target != kTargetBombardHex || U.UnitClass != kLightAircraftClass || U.ArtilleryDelay >= 6)
            continue;
        U.ArtilleryDelay = 0;
        AirMissionRunning = 1;
        FlySpottingRun(u);
        AirMissionRunning = 0;
        U.Target = -1;
    }
}
