/*
 * Carries one aircraft across the tactical map, hex by hex, with a Flight object holding its unit
 * index, position, course and counters between calls. StartFlight comes first because it saves the
 * delay preference that EndFlight or CrashFlight later puts back. FindEntryHex works outward from
 * the aim to a hex near the edge, and PlaceOnCourse then derives the inbound course from that hex.
 * StepFlight and CheckReactionFire serve the hexes in between, and TurnToExit swaps the course for
 * the way out. A falling aircraft is marked by GoDown, and its status decides what EndFlight makes
 * of it.
 */
#include "game/rules/combat/flight_common.h"

#include <cstdarg>
#include <cstdio>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/shell/preference_index.h"

#include "game/data/combat/impact_sound.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/phase_screens.h"
#include "game/data/display/sounds.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/unit_icons.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/air_attack.h"
#include "game/rules/combat/air_services.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/map/hex_queries.h"

namespace {

constexpr std::int16_t kDownedPicture = 1480;
constexpr std::int16_t kCrashPicture = 1526;
// A course that never reaches an edge cannot happen on a map; this only bounds a corrupt one.
constexpr int kMaxEntrySteps = 1000;

std::uint8_t OtherSide(int side) { return static_cast<std::uint8_t>(side == 0 ? 1 : 0); }

bool NearEdge(std::int16_t x, std::int16_t y)
{
    return x <= 2 || x >= LastInnerColumn() || y <= 2 || y >= LastInnerRow();
}

// A direction field outside 0..5 (a zone of 6 or 7 on a side the computer
// plays but whose unit is no aircraft) would never move the aircraft.
std::int16_t HexDirectionOf(int v) { return S16(((v % 6) + 6) % 6); }

void VPrint(int x, int y, const char* format, va_list args)
{
    // Longer text is cut to 159 characters. The finished text is printed through "%s", so a
    // percent sign inside a unit name is not read as a format again.
    char text[160];
    std::vsnprintf(text, sizeof text, format, args);
    CurrentMessages().Print(x, y, "%s", text);
}

} // namespace

UnitRecord& Flight::A() const { return gUnit[u]; }
MapObjectRecord& Flight::L() const { return gLoc[u]; }

void StartFlight(Flight& f, std::int16_t delay, FlightView view)
{
    UnitRecord& a = f.A();
    // Saved before it is overwritten. A second StartFlight on the same Flight would save the
    // forced delay and lose the player's setting.
    f.savedDelay = gPref[PREF_DELAY];
    gPref[PREF_DELAY] = delay;
    CurrentMessages().SetTextBackground(0);
    SetUnitDisplayIcon(a.Side, f.u);
    if (view == FlightView::Enemy) {
        // The later tests override the earlier ones: the side opposing the aircraft is the
        // default, a current side equal to ControlMode replaces it, and turn 0 shows side 0 in any
        // case.
        ViewingSide = OtherSide(a.Side);
        if (CurrentSide == ControlMode) ViewingSide = OtherSide(CurrentSide);
        if (ScenarioState.Turn == 0) ViewingSide = 0;
    } else {
        ViewingSide = a.Side == ControlMode ? OtherSide(a.Side) : a.Side;
    }
    a.Target = kTargetAreaFire;
    a.Status = StatusReady;
    a.NotYetArrived = 0;
    a.ArtilleryDelay = 0;
    f.L().Side = a.Side;
    StandOffAttackFlag = 0;
}

void FixFlightZones(UnitRecord& a)
{
    // One bad zone replaces both, so a valid partner is dropped too.
    if (a.FlightPath[0] > 7 || a.FlightPath[1] > 7) {
        a.FlightPath[0] = 1;
        a.FlightPath[1] = 4;
    }
}

std::int16_t FlightEntryDirection(std::int16_t u)
{
    UnitRecord& a = gUnit[u];
    if (ComputerSide[a.Side & 1] == 0) return AircraftEntryDirections[a.FlightPath[0] & 7];
    // For a side the computer plays, FlightPath is read as a hex direction instead of a zone
    // index, after this call. FlightExitDirection does not repeat the call, so the entry direction
    // has to be asked for first.
    SetAircraftFlightDirections(u);
    return HexDirectionOf(a.FlightPath[0]);
}

std::int16_t FlightExitDirection(std::int16_t u)
{
    const UnitRecord& a = gUnit[u];
    if (ComputerSide[a.Side & 1] == 0) return AircraftEntryDirections[a.FlightPath[1] & 7];
    return HexDirectionOf(a.FlightPath[1]);
}

void FindEntryHex(Flight& f, std::int16_t sx, std::int16_t sy, int maxSteps)
{
    FixFlightZones(f.A());
    const std::int16_t e = FlightEntryDirection(f.u);
    const int limit = maxSteps > 0 ? maxSteps : kMaxEntrySteps;
    f.x = sx;
    f.y = sy;
    int n = 0;
    // The step comes before the test, so the entry hex is at least one hex away from the start
    // even when the start already lies near an edge.
    do {
        StepHex(e, 1, f.x, f.y, f.x, f.y);
        ++n;
    } while (!NearEdge(f.x, f.y) && n < limit);
}

void PlaceOnCourse(Flight& f, std::int16_t sx, std::int16_t sy, bool clearPane)
{
    f.d = HexDirection(f.x, f.y, sx, sy);
    // Three of the six directions further on is the reverse: course 4 gives 7, which wraps to 1.
    f.back = WrapDirection(S16(f.d + 3));
    // The map object keeps a hex direction, while the unit record keeps a bearing between the two
    // hexes.
    f.L().HullFacing = f.d;
    f.A().HullFacing = BearingBetweenHexes(f.x, f.y, sx, sy);
    PlaceMapObject(f.u, f.x, f.y);
    f.L().Hidden = 0;
    CurrentMapEffects().SetCursorHex(f.x, f.y);
    CurrentPhaseScreens().ShowFlightStart(clearPane);
    CurrentMapEffects().CentreView(f.x, f.y);
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(14);
}

void EnterTowards(Flight& f, std::int16_t x, std::int16_t y, std::int16_t height, bool clearPane)
{
    UnitRecord& a = f.A();
    a.MovesUsed = 4;
    a.MoveCount = 4;
    a.Altitude = f.L().Height = height;
    // Has to run before PlaceOnCourse, which reads the entry hex from f.x and f.y.
    FindEntryHex(f, x, y, 60);
    PlaceOnCourse(f, x, y, clearPane);
    CurrentMapEffects().SetMapCursorHidden(true);
}

// Status, position and the forced delay stay as they are, so the flight still has to be flown out
// and closed with EndFlight.
void AbortRun(Flight& f, int& aimX, bool& brokenOff)
{
    UnitRecord& a = f.A();
    CurrentMessages().SetTextBackground(-1);
    FlightAlert(12, 4, "%.15s aborts ", a.Name);
    a.TargetX = 0;
    a.Target = -1;
    aimX = kNoAimHex;
    brokenOff = true;
}

bool StepFlight(Flight& f, std::int16_t altitude)
{
    f.L().HullFacing = f.d;
    StepHex(f.d, 1, f.x, f.y, f.x, f.y);
    PlaceMapObject(f.u, f.x, f.y);
    CurrentMapEffects().ScrollToHex(f.x, f.y);
    f.A().Altitude = altitude;
    f.L().Height = altitude;
    ++f.steps;
    // The count is raised first, so the view is centred on steps 8, 16, 24 and so on; the other
    // steps only scroll.
    if (f.steps % 8 != 0) return false;
    CurrentMapEffects().CentreView(f.x, f.y);
    return true;
}

std::int16_t EngineSoundOf(const UnitRecord& a, std::int16_t slow)
{
    if (a.Speed > 8) return a.Size < 5 ? std::int16_t{84} : std::int16_t{201};
    return slow;
}

void PlayEngineSound(const Flight& f, std::int16_t slow) { CurrentSounds().PlaySound(EngineSoundOf(f.A(), slow)); }

void CheckReactionFire(Flight& f, int interval, bool needsIntact)
{
    ++f.sinceReaction;
    const UnitRecord& a = f.A();
    // With an interval of 3, calls one to three return here and the fourth checks. The counter is
    // cleared only after a check, so a blocked one stays due.
    if (f.sinceReaction <= interval || a.Status >= StatusDestroyed) return;
    if (needsIntact && AtDamageCapacity(a)) return;
    UpdateSpottingAndReactionFire(f.u, kSpotAfterMove, 0);
    f.sinceReaction = 0;
}

// The first armour entry serves as the damage the aircraft can take, and reaching it exactly
// already counts.
bool AtDamageCapacity(const UnitRecord& a) { return a.Damage >= a.Armour[0][0]; }

void GoDown(Flight& f, int soundWaitMs, bool withSound)
{
    UnitRecord& a = f.A();
    MapObjectRecord& o = f.L();
    // This status marks the fall: EndFlight turns it into destroyed instead of sending the
    // aircraft back to wait off the map.
    a.Status = StatusRetreating;
    o.HullPicture = kDownedPicture;
    o.TurretFacing = o.HullFacing;
    a.TurretFacing = a.HullFacing;
    o.Hidden = 0;
    CurrentMapEffects().SetCursorHex(f.x, f.y);
    PlaceMapObject(f.u, f.x, f.y);
    CurrentMapEffects().ScrollToHex(f.x, f.y);
    if (withSound) {
        if (soundWaitMs > 0) WaitMs(static_cast<std::uint32_t>(soundWaitMs));
        CurrentSounds().PlaySound(5);
    }
    CurrentMessages().SetTextBackground(-1);
    FlightAlert(12, 4, "%.15s GOING DOWN ***", a.Name);
    a.TargetX = 0;
    a.Target = -1;
}

void CrashFlight(Flight& f, int afterExplosionMs, int beforeSoundMs)
{
    UnitRecord& a = f.A();
    // ImpactSound is shared state: 0 for the first animation, 47 for the second, and 0 again so
    // that no later shot inherits it.
    ImpactSound = 0;
    CurrentMapEffects().AnimateShot(f.x, f.y, f.x, f.y, 1, kCrashPicture, -1);
    RemoveMapObject(f.u);
    a.Damage = a.Cost;
    DestroyUnit(f.u, true, -1);
    ExplosionAtHex(f.x, f.y, 999, true);
    if (afterExplosionMs > 0) WaitMs(static_cast<std::uint32_t>(afterExplosionMs));
    ImpactSound = 47;
    CurrentMapEffects().AnimateShot(f.x, f.y, f.x, f.y, 1, kCrashPicture, -1);
    ImpactSound = 0;
    CurrentMapEffects().SetCursorHex(f.x, f.y);
    CurrentMapEffects().ScrollViewToCursor();
    if (beforeSoundMs > 0) WaitMs(static_cast<std::uint32_t>(beforeSoundMs));
    CurrentSounds().PlaySound(4);
    CombatMessageDelay();
    // Restored at the end, so the steps above still run under the forced delay. CrashFlight does
    // this itself and does not go through EndFlight.
    gPref[PREF_DELAY] = f.savedDelay;
    f.crashed = true;
}

void FaceAlongCourse(Flight& f)
{
    std::int16_t nx = 0, ny = 0;
    // The next hex goes into locals, so the aircraft turns without moving.
    StepHex(f.d, 1, f.x, f.y, nx, ny);
    f.A().HullFacing = BearingBetweenHexes(f.x, f.y, nx, ny);
    f.A().TurretFacing = f.A().HullFacing;
}

void TurnToExit(Flight& f)
{
    // Only the course changes; f.back keeps the reverse of the inbound course.
    f.d = FlightExitDirection(f.u);
    FaceAlongCourse(f);
}

void EndFlight(Flight& f, bool clearCursorHidden)
{
    UnitRecord& a = f.A();
    RemoveMapObject(f.u);
    // A falling aircraft is lost, one still in being goes back to not yet arrived, and one already
    // destroyed keeps its status.
    if (a.Status == StatusRetreating)
        a.Status = StatusDestroyed;
    else if (a.Status < StatusDestroyed)
        a.NotYetArrived = 1;
    a.TargetX = 0;
    a.Target = -1;
    gPref[PREF_DELAY] = f.savedDelay;
    if (clearCursorHidden) CurrentMapEffects().SetMapCursorHidden(false);
}

void FlightMessage(int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrint(x, y, format, args);
    va_end(args);
}

void FlightAlert(int x, int y, const char* format, ...)
{
    CurrentMessages().SetInk(14);
    va_list args;
    va_start(args, format);
    VPrint(x, y, format, args);
    va_end(args);
    // The ink becomes 10 whatever it was before, so the 14 set by PlaceOnCourse does not outlast
    // an alert.
    CurrentMessages().SetInk(10);
}
