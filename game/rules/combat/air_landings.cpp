// Air-landed troops: the air units taken off the map on turn 0, gliders at
// their landing zones, paratroop drops and the damage of coming down.
#include "game/rules/combat/air_landings.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/combat/air_flags.h"
#include "game/data/combat/impact_sound.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/phase_screens.h"
#include "game/data/display/sounds.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"
#include "game/data/units/undo_move.h"
#include "game/data/units/unit_flight_height.h"

#include "game/rules/combat/air_attack.h"
#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/flight_common.h"
#include "game/rules/combat/minefields.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

namespace {

using namespace Terrain;

// Classes spared the extra risk that ParachuteRisk adds for troops not used to jumping.
constexpr ClassGroup kParachuteTrained{96, 97, 98, 99, 100, 101, 123, 124, 141, 142, 143, 144, 149, 173, 175, 184,
                                       207, 209, 229};
// Classes whose experience can reduce the landing risk to three quarters: all of the trained ones
// above and five more.
constexpr ClassGroup kExperienceCuts{45, 96, 97, 98, 99, 100, 101, 123, 124, 141, 142, 143, 144, 149, 173, 175, 184,
                                     207, 209, 229, 235, 242, 244, 249};
constexpr ClassGroup kAirborneVehicles{123, 124, 175};
// For these classes a heavy landing that kills the whole unit may still leave one survivor.
constexpr ClassGroup kOneManTeams{45, 101, 142, 143, 147, 207, 209, 242, 244, 249};
constexpr int kAmmoCarrier = 56;
constexpr int kGlider = 47;
// Bounds the walk along a chain of passengers, so that a chain leading back to itself cannot loop
// without end.
constexpr int kMaxLoadLinks = 12;

int Rnd(int n) { return Random(S16(n)); }
int Rnd1(int n) { return RandomRange1(S16(n)); }
// The difference of two draws, so small offsets are likelier than large ones. The first draw is
// stored because C++ leaves the order of the two operands open, which would make the result depend
// on the compiler.
int Spread(int n)
{
    const int a = Rnd(n);
    return a - Rnd(n);
}

// Outside the map arrays there are no flags, so such a hex counts as open ground instead of being
// read out of bounds.
std::uint32_t FlagsAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return 0;
    return static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags);
}

int PlaneAt(const std::uint8_t* plane, int x, int y)
{
    if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return 0;
    return plane[HexIndex(x, y)];
}

bool IsAmmoCarrierOfOne(const UnitRecord& u) { return u.UnitClass == kAmmoCarrier && u.Strength == 1; }

// Every obstacle slot examined on the way to the one on the hex makes a landing worse.
int DragonsTeethRisk(int x, int y)
{
    if (!PlaneAt(gDragon, x, y)) return 0;
    int r = 0;
    for (int o = kBuiltObjectFirst; o <= kBuiltObjectLast; ++o) {
        r += 40;
        if (gLoc[o].X == x && gLoc[o].Y == y) return r + 15 * gLoc[o].TurretFacing;
    }
    return r;
}

// ---- the landing or drop point ------------------------------------------

bool InsideLandingBand(int x, int y) { return x >= 2 && x <= LastInnerColumn() && y >= 2 && y <= LastInnerRow(); }

void ScatteredPoint(const UnitRecord& a, int& x, int& y)
{
    const int vis = ScenarioState.Visibility;
    x = a.TargetX;
    y = a.TargetY;
    const int roll = Rnd1(2 * vis + 20);
    if (roll < std::min<int>(a.Experience, 95)) {
        // Poor visibility widens the scatter: below 10 the spread is 15, below 20 it is 10,
        // otherwise 5, drawn separately for column and row.
        const int n = vis < 10 ? 15 : vis < 20 ? 10 : 5;
        x += Spread(n);
        y += Spread(n);
    }
    // A point inside the band is kept as it is; one too near the edge is replaced by a fresh point
    // around the middle of the map.
    if (InsideLandingBand(x, y)) return;
    const int a1 = Rnd(12);
    x = MapWidth / 2 - a1 + Rnd(12);
    const int b1 = Rnd(8);
    y = MapHeight / 2 + b1 + Rnd(8);
    // The replacement lies below the middle by up to 14 rows, which leaves a
    // map of fewer than about 30 rows: it is held inside the band.
    x = std::clamp(x, 2, std::max(2, LastInnerColumn()));
    // std::clamp needs an upper bound no lower than the lower one; the max with 2 ensures that on
    // a very small map.
    y = std::clamp(y, 2, std::max(2, LastInnerRow()));
}

// ---- gliders --------------------------------------------------------------

struct Glide {
    // State of one glider flight: h is the height, lx and ly the landing point, and n the speed
    // handed to reaction fire. crashMark records that the glider was shot to capacity on the way,
    // which triples its landing risk.
    Flight f;
    int h = 100, n = 1, lx = 0, ly = 0, eighths = 0;
    bool crashMark = false, landed = false;
};

// Adds up the risk that Land compares with a roll of 100. The order counts, since the slope factor
// multiplies what stands before it but not obstacles, wire or damage. Visibility 8 on rough ground
// gives 15 + 25 = 40, on a slope 60, and with Damage 1 it is 70.
int GliderLandingRisk(const Glide& g, bool& water)
{
    const UnitRecord& G = g.f.A();
    const int vis = ScenarioState.Visibility;
    const int x = g.f.x, y = g.f.y;
    const std::uint32_t t = FlagsAt(x, y);
    int R = 5;
    if (vis < 6) R += 15;
    if (vis < 10) R += 5;
    if (vis < 25) R += 5;
    water = (t & Water) != 0;
    // Water replaces the visibility part instead of adding to it. Land treats water as a crash
    // whatever the roll.
    if (water) R = 95;
    if (t & Trench) R += 15;
    if (t & (Rough | Swamp)) R += 25;
    if (t & Hedgerow) R += 25;
    if (t & StoneBridge) R += 30;
    if (t & (WoodBridge | Stream)) R += 50;
    if (t & (Impassable | Trees)) R += 70;
    if (t & (StoneBuilding | WoodBuilding)) R += 70;
    if (t & Slope) R = static_cast<int>(R * 1.5);
    R += DragonsTeethRisk(x, y);
    if (PlaneAt(gWire, x, y)) R += 60;
    R += 10 * G.Damage;
    // Tripling comes after all additions, so 70 becomes 210 and exceeds any roll; even the
    // experience cut to 157 does not save the landing.
    if (g.crashMark) R *= 3;
    if (Rnd(100) < std::min(G.Experience / 2, 95)) R = static_cast<int>(R * 0.75);
    return R;
}

// Ends the glider. Outside water an experienced pilot may still get the load out, and this has to
// come before DestroyUnit, while the glider is not yet destroyed.
void CrashLanding(Glide& g, bool water)
{
    Flight& f = g.f;
    UnitRecord& G = f.A();
    CurrentMessages().SetTextBackground(-1);
    FlightAlert(12, 4, "%.15s crash lands!", G.Name);
    WaitMs(100);
    ImpactSound = 0;
    CurrentMapEffects().AnimateShot(f.x, f.y, f.x, f.y, 1, 1500, -1);
    if (Rnd(100) < std::min(G.Experience / 2, 95) && !water) LoadUnloadUnit(f.u, true, S16(30 + Rnd(15)), 10, -1);
    PlaceWreckMarker(f.u, 1483, 0);
    G.Damage = G.Cost;
    DestroyUnit(f.u, true, -1);
    // In water nothing is left on the map; on land the destroyed glider's object is not removed
    // here.
    if (water)
        RemoveMapObject(f.u);
    else
        CurrentSounds().PlaySound(4);
    WaitMs(500);
    CombatMessageDelay();
}

// Demolitions and mines on the hex take effect before the landing is announced; a mined hex harms
// the glider on a high draw only.
void SafeLanding(Glide& g, bool heavy)
{
    Flight& f = g.f;
    UnitRecord& G = f.A();
    TriggerDemolition(f.x, f.y, f.u);
    if (PlaneAt(gMine, f.x, f.y) && Rnd(100) > 51) ResolveMinefieldEntry(f.x, f.y, f.u);
    if (heavy) {
        PlaceWreckMarker(f.u, 1483, 0);
        FlightMessage(12, 4, "%.15s makes a heavy landing!", G.Name);
    } else {
        FlightMessage(12, 4, "%.15s lands OK", G.Name);
    }
    G.Status = StatusReady;
    WaitMs(240);
}

// Rolls once against the risk and sorts the result into three. With R 60, a roll of 60 or more
// lands well, 36 to 59 is a heavy landing, and 35 or less is a crash because it misses by at least
// 25.
void Land(Glide& g)
{
    Flight& f = g.f;
    UnitRecord& G = f.A();
    g.h = 0;
    g.landed = true;
    bool water = false;
    const int R = GliderLandingRisk(g, water);
    const int roll = Rnd1(100);
    const bool hard = roll < R;
    const bool crash = water || (hard && R - roll >= 25);
    const bool heavy = !crash && hard;
    f.L().Height = 0;
    CurrentMapEffects().CentreView(f.x, f.y);
    if (crash)
        CrashLanding(g, water);
    else
        SafeLanding(g, heavy);
    WaitMs(500);
    // CrashLanding has already dealt with the load and the glider, so the unloading below must not
    // run again.
    if (crash) return;
    if (heavy)
        LoadUnloadUnit(f.u, true, S16(15 + Rnd(15)), 8, -1);
    else
        LoadUnloadUnit(f.u, true, 0, 2, 0);
    CurrentMapEffects().CentreView(f.x, f.y);
    if (G.Status < StatusDestroyed) {  // the glider stays behind as a hulk
        G.Status = StatusAbandoned;
        // The crew is added to MenLost before Strength is cleared; the other way round nothing
        // would be added.
        G.MenLost = static_cast<std::uint8_t>(G.MenLost + G.Strength);
        G.Strength = 0;
        G.Damage = G.Armour[0][0];
        G.IsAircraft = 0;
        G.Speed = 0;
    }
    WaitMs(500);
}

// One step of the glide; false when the flight is over.
bool GlideStep(Glide& g)
{
    Flight& f = g.f;
    UnitRecord& G = f.A();
    if (StepFlight(f, S16(g.h))) {
        if (g.h > 1) --g.h;
        if (++g.eighths % 6 == 0) CurrentSounds().PlaySound(83);
    }
    WaitMs(30);
    CheckReactionFire(f, g.n, false);
    if (AtDamageCapacity(G)) {
        GoDown(f, 0, true);  // the landing point stays: it glides on to it
        g.crashMark = true;
    }
    RefreshAircraftSightings(f.u);
    f.L().Hidden = 0;
    // A glider shot to capacity sinks 8 a step, at most 13 steps from height 100. If it reaches
    // its landing point before that it still lands, at triple risk.
    if (AtDamageCapacity(G)) g.h -= 8;
    if (g.h < 1 && AtDamageCapacity(G)) {
        CrashFlight(f, 0, 180);
        return false;
    }
    if (f.x == g.lx && f.y == g.ly) {
        Land(g);
        return false;
    }
    return IsInsideMapBorder(f.x, f.y);
}

// ---- paradrops ----------------------------------------------------------

struct Drop {
    // State of one drop run: dx and dy are the hex of the next jump and move on after each one.
    // brokenOff ends the planned drops and leaves the remaining troops to BailOut.
    Flight f;
    int h = 450, dx = 0, dy = 0, eighths = 0;
    std::uint32_t stepDelay = 15;
    bool brokenOff = false;
};

// Lets troops jump at random from an aircraft in trouble. At damage capacity it loses 15 height a
// step, so from 450 there are at most 30 steps, and jumps need height left. On a run broken off
// without such damage each jump may cost one height while above 3.
void BailOut(Drop& p)
{
    const std::int16_t t = p.f.u;
    if (AtDamageCapacity(p.f.A())) {
        p.h -= 15;
        if (Rnd(6) == 1 && p.h > 0) DropNextParatrooper(t);
    } else if (p.brokenOff) {
        if (p.h > 3 && Rnd1(4) == 1) {
            --p.h;
            DropNextParatrooper(t);
        } else if (Rnd1(4) == 1) {
            DropNextParatrooper(t);
        }
    }
}

// Drops one unit each time the jump hex is reached and sets the next jump hex further along the
// course. When no one is left to drop, the aircraft announces its return and turns for the exit.
void OverDropPoint(Drop& p)
{
    Flight& f = p.f;
    UnitRecord& T = f.A();
    if (DropNextParatrooper(f.u)) {
        const int ahead = Rnd1(3) == 1 ? 2 + Rnd(3) : 1 + Rnd(2);  // the stick spreads along the path
        std::int16_t nx = 0, ny = 0;
        StepHex(f.d, S16(ahead), f.x, f.y, nx, ny);
        p.dx = nx;
        p.dy = ny;
        return;
    }
    PlayEngineSound(f);
    if (T.Passenger >= 0 && T.Damage == 0) {
        FlightMessage(12, 4, "%.15s drop incomplete ", T.Name);
        WaitMs(1000);
    } else {
        FlightMessage(12, 4, "%.15s returns to base ", T.Name);
        // An unhurt transport gets Damage 1 after its run, as an empty aircraft does after an air
        // attack.
        if (T.Damage == 0) T.Damage = 1;
    }
    CurrentMessages().RefreshPane(3);
    CurrentMessages().SetInk(10);
    TurnToExit(f);
    p.dx = kNoAimHex;
}

// One step: move, take reaction fire, perhaps break off, let troops bail out, then test for the
// crash and the drop point. BailOut runs before the crash test because it also lowers the height.
bool DropStep(Drop& p)
{
    Flight& f = p.f;
    UnitRecord& T = f.A();
    if (StepFlight(f, S16(p.h))) {
        PlayEngineSound(f);
        if (p.h > 1 && !p.brokenOff) --p.h;
        if (++p.eighths % 2 == 0) RefreshAircraftSightings(f.u);
    }
    WaitMs(p.stepDelay);
    CheckReactionFire(f, T.Speed, true);
    if (AtDamageCapacity(T)) {
        GoDown(f, 40, true);
        p.dx = kNoAimHex;
        p.brokenOff = true;
    }
    // Damage decides whether the run is given up: a draw of 1 needs Damage 2, a draw of 2 needs
    // Damage 3, so Damage 1 alone does not stop it.
    if (!p.brokenOff && Rnd1(2) + 1 <= T.Damage) AbortRun(f, p.dx, p.brokenOff);
    BailOut(p);
    if (p.h < 1 && AtDamageCapacity(T)) {
        CrashFlight(f, 180, 180);
        return false;
    }
    if (!p.brokenOff && f.x == p.dx && f.y == p.dy) OverDropPoint(p);
    return IsInsideMapBorder(f.x, f.y);
}

// ---- landing damage -------------------------------------------------------

int ParachuteRisk(const UnitRecord& u, int x, int y)
{
    const int vis = ScenarioState.Visibility;
    const int group = UnitClassKind[u.UnitClass];
    const std::uint32_t t = FlagsAt(x, y);
    int R = 5;
    if (vis < 6) R += 15;
    if (vis < 10) R += 10;
    if (!kParachuteTrained(u.UnitClass)) {
        R += 15;
        if (group == 5) R += 5;
        if (group == 3) R += 10;
        if (group == 1 || group == 2 || group == 6) R += 20;
        if (IsAmmoCarrierOfOne(u)) R += 1;
    }
    if (t & Trench) R += 15;
    if (t & (Rough | Swamp)) R += 25;
    if (t & Hedgerow) R += 5;
    if (t & StoneBridge) R += 20;
    if (t & (WoodBridge | Stream)) R += 50;
    if (t & (Impassable | Trees)) R += 70;
    if (t & (StoneBuilding | WoodBuilding)) R += 70;
    if (t & Slope) R += 10;
    R += DragonsTeethRisk(x, y);
    const bool cut = kExperienceCuts(u.UnitClass) || IsAmmoCarrierOfOne(u);
    if (cut && Rnd(100) < std::min(u.Experience / 2, 95)) R = static_cast<int>(R * 0.75);
    // The halving follows the experience cut: a kind 4 unit of four men with a risk of 75 goes to
    // 56 and then 28.
    if (group == 4 && (u.Strength < 5 || u.UnitClass == kHqClass)) R = static_cast<int>(R * 0.5);
    // The floor of 1 and, for kind 4, the ceiling of 85 come last, so even the worst ground leaves
    // such a unit a chance.
    R = std::max(R, 1);
    if (group == 4) R = std::min(R, 85);
    return R;
}

// Takes the losses from the unit and returns them. A roll short of R by 35 or more is a heavy
// landing, with losses that grow with strength: with nine men and draws of 2 and 1, three are lost
// and six remain.
int LandingCasualties(UnitRecord& u, int R, int roll)
{
    if (roll >= R) return 0;
    int c = 0;
    const bool heavy = R - roll >= 35;
    if (!heavy)
        c = u.Strength < 3 ? (Rnd(99) >= 80 ? 1 : 0) : Rnd1(2);
    else
        c = Rnd1(2) + Rnd(u.Strength / 3);
    // Losses are capped at the men present, since Strength is unsigned and would wrap below zero.
    c = std::min<int>(c, u.Strength);
    u.Strength = static_cast<std::uint8_t>(u.Strength - c);
    u.MenLost = static_cast<std::uint8_t>(u.MenLost + c);
    // One man of a small team may survive after all; the returned count, MenLost and Strength are
    // all corrected together so that they still agree.
    if (heavy && u.Strength == 0 && kOneManTeams(u.UnitClass) && Rnd1(2) == 1) {
        --c;
        u.MenLost = static_cast<std::uint8_t>(u.MenLost - 1);
        u.Strength = 1;
    }
    return c;
}

// Judges a vehicle by the roll already made. Airborne vehicles halve the risk, so R 60 becomes 30.
// Below it, the vehicle is destroyed on a draw above 75, otherwise left with Speed 0.
void LandVehicle(std::int16_t i, int R, int roll)
{
    UnitRecord& u = gUnit[i];
    if (kAirborneVehicles(u.UnitClass)) R /= 2;
    if (roll >= R) return;
    if (Rnd(99) > 75) {
        DestroyUnit(i, true, -1);
        FlightMessage(12, 4, "%.15s was destroyed on landing", u.Name);
    } else {
        FlightMessage(12, 4, "%.15s was damaged on landing", u.Name);
        PlaceWreckMarker(i, 1483, 0);
        u.Speed = 0;
    }
    WaitMs(250);
}

// Lowers each of the side's units still in the air to four fifths of its height and gives the
// enemy a chance to react at the new height. Height 2 becomes 1 and then 0, because fractions are
// dropped.
void Descend(std::int16_t side)
{
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side || u.Landing != 1) continue;
        u.IsAircraft = 1;
        int h = static_cast<int>(gLoc[i].Height * 0.8);
        if (h < 1) h = 0;
        gLoc[i].Height = S16(h);
        UpdateSpottingAndReactionFire(i, kSpotAfterMove, 0);
    }
}

// Brings one parachuted unit to the ground: restores its appearance, works out losses, then
// exposes it to what lies on the hex. A unit outside the map border is removed without landing.
void LandUnit(std::int16_t i)
{
    UnitRecord& u = gUnit[i];
    MapObjectRecord& o = gLoc[i];
    const int x = o.X, y = o.Y;
    if (!IsInsideMapBorder(o.X, o.Y)) {
        RemoveMapObject(i);
        return;
    }
    // The pictures saved at the jump must be put back before the saved copies are cleared below.
    o.HullPicture = u.SavedHullPicture;
    o.TurretPicture = u.SavedTurretPicture;
    u.Landing = 0;
    u.SavedHullPicture = u.SavedTurretPicture = 0;
    u.IsAircraft = 0;
    o.Height = 0;
    SetUnitSpriteByStrength(i);
    CurrentMapEffects().CentreView(x, y);
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(14);
    CurrentMessages().SetTextBackground(-1);
    int c = 0, R = 0, roll = 100;
    if (FlagsAt(x, y) & Water) {
        c = u.Strength;  // all drown
        u.Strength = 0;
    } else {
        R = ParachuteRisk(u, x, y);
        roll = Rnd1(100);
        // A single ammunition carrier is spared: a roll of 99 against 0 costs nothing. The risk is
        // computed first all the same, so its random draws are still made.
        if (IsAmmoCarrierOfOne(u)) {
            R = 0;
            roll = 99;
        }
        c = LandingCasualties(u, R, roll);
    }
    if (u.UnitClass == kCrewClass) SuppressLiveUnit(i, 15);
    // An abandoned vehicle is judged by damage to the vehicle, not by casualties, and LandVehicle
    // reports the result itself.
    if (u.Status == StatusAbandoned && u.IsVehicle) {
        LandVehicle(i, R, roll);
    } else if (c == 0) {
        FlightMessage(12, 4, "%.15s lands ", u.Name);
        WaitMs(200);
    } else {
        u.Damage = static_cast<std::uint16_t>(c);
        FlightMessage(12, 4, "%.15s takes %d casualties on landing", u.Name, c);
        WaitMs(250);
    }
    SetUnitSpriteByStrength(i);
    // Units with no one left are destroyed; abandoned vehicles are excepted, as LandVehicle has
    // settled their fate.
    if (u.InUse && u.Strength == 0 && u.Status != StatusAbandoned) {
        DestroyUnit(i, true, -1);
        if (u.IsVehicle && u.UnitClass != kAmmoCarrier) PlaceWreckMarker(i, 1467, 3);
    }
    TriggerDemolition(S16(x), S16(y), i);
    // Strength is tested again for mines and again for wire, since each hazard may have killed the
    // last survivors before the next one is considered.
    if (PlaneAt(gMine, x, y) && Rnd(100) > 51 && u.Strength > 0) ResolveMinefieldEntry(S16(x), S16(y), i);
    if (PlaneAt(gWire, x, y) && Rnd(100) > 25 && u.Strength > 0) WireCasualties(80, i);
    CurrentMessages().RefreshPane(3);
    CurrentMessages().SetInk(10);
    CombatMessageDelay();
    UpdateSpottingAndReactionFire(i, kSpotAfterMove, 0);
}

} // namespace

// Follows the passenger links from the carrier and marks each unit as not yet arrived. It changes
// the passengers only; the carrier is the caller's task.
void TakeLoadChainOffMap(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return;
    std::int16_t p = gUnit[unit].Passenger;
    for (int links = 0; IsBattleUnit(p) && links <= kMaxLoadLinks; ++links) {
        gUnit[p].NotYetArrived = 1;
        gUnit[p].DugIn = 0;
        p = gUnit[p].Passenger;
    }
}

// Starts the battle with an empty spotting matrix and every unit hidden, then takes waiting air
// units and their loads off the map. NotYetArrived is set here and tested in the filter, so a
// second call passes over units already taken off.
void PrepareAirUnits()
{
    std::fill(&gLosList[0][0], &gLosList[0][0] + sizeof gLosList, std::uint8_t{0});
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (u.InUse && !gLoc[i].Hidden) gLoc[i].Hidden = 1;
        if (!(u.IsAircraft && !u.NotYetArrived && AirLiftClasses(u.UnitClass))) continue;
        u.IndirectFire = 1;
        RemoveMapObject(i);
        u.OffMap = 1;
        u.NotYetArrived = 1;
        u.DugIn = 0;
        gLoc[i].Hidden = 1;
        TakeLoadChainOffMap(i);
    }
}

// Flies the side's waiting landings one after the other in slot order. A unit takes part if it has
// a hex as its target and its delay is below 6; gliders land, classes 60 and 61 drop paratroops.
void RunAirLandings(std::int16_t side)
{
    ShotFiredFlag = 0;
    CurrentPhaseScreens().ShowPhaseLayout();
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side) continue;
        if (!(u.UnitClass == kGlider || u.UnitClass == 60 || u.UnitClass == 61)) continue;
        if (u.Target != kTargetBombardHex || u.ArtilleryDelay >= 6) continue;
        u.ArtilleryDelay = 0;
        if (ScenarioState.Turn == 0) {  // nothing lands on turn 0: the first is put off a turn
            u.ArtilleryDelay = 6;
            return;
        }
        // Set around each single flight, so the flag is down again before the next unit is looked
        // at.
        AirMissionRunning = 1;
        if (u.UnitClass == kGlider)
            FlyGliderLanding(i);
        else
            FlyParadrop(i);
        AirMissionRunning = 0;
    }
}

// Flies one glider from the map edge to its scattered landing point. The flight can end in a
// crash, in a landing or beyond the border, and each ending is tidied up differently below.
void FlyGliderLanding(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return;
    Glide g;
    g.f.u = unit;
    Flight& f = g.f;
    UnitRecord& G = f.A();
    StartFlight(f, 3, FlightView::Own);
    // Reduces the speed used for reaction fire: up to 20 it is kept, 21 to 89 counts as 2, and 90
    // or more as 3.
    g.n = G.Speed <= 20 ? G.Speed : G.Speed <= 89 ? 2 : 3;
    ScatteredPoint(G, g.lx, g.ly);
    EnterTowards(f, S16(g.lx), S16(g.ly), 500, false);
    G.IsAircraft = 1;
    FlightMessage(18, 4, "%.15s on finals for LZ %d:%d", G.Name, g.lx, g.ly);
    CurrentMessages().RefreshPane(5);
    CurrentSounds().PlaySound(83);
    bool on = true;
    while (on) on = GlideStep(g);
    if (!f.crashed && !g.landed) {
        EndFlight(f, true);  // left the map without reaching its landing point
        return;
    }
    // A glider that came down here does not go through EndFlight, so its order, the delay
    // preference and the map cursor are reset by hand.
    G.TargetX = 0;
    G.Target = -1;
    gPref[PREF_DELAY] = f.savedDelay;
    CurrentMapEffects().SetMapCursorHidden(false);
}

// Flies one transport over its scattered drop point and steps it until it crashes or leaves the
// map. The troops it drops stay in the air until ApplyLandingDamage brings them down.
void FlyParadrop(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return;
    Drop p;
    p.f.u = unit;
    Flight& f = p.f;
    UnitRecord& T = f.A();
    StartFlight(f, 3, FlightView::Own);
    p.stepDelay = static_cast<std::uint32_t>(std::max(60 - T.Speed, 15));
    ScatteredPoint(T, p.dx, p.dy);
    EnterTowards(f, S16(p.dx), S16(p.dy), 2250, false);
    T.IsAircraft = 1;
    FlightMessage(18, 4, "%.15s on finals for DZ %d:%d", T.Name, p.dx, p.dy);
    CurrentMessages().RefreshPane(5);
    PlayEngineSound(f);
    // The flag is raised for this one spotting update on entry and cleared before the first step,
    // so the rest of the run is treated normally.
    StandOffAttackFlag = 1;
    UpdateSpottingAndReactionFire(unit, kSpotAfterMove, 0);
    StandOffAttackFlag = 0;
    bool on = true;
    while (on) on = DropStep(p);
    if (f.crashed) {
        CurrentMapEffects().SetMapCursorHidden(false);
        return;
    }
    EndFlight(f, true);
    T.TargetX = T.TargetY = 0;
}

// Takes the first unit off the transport's chain and places it in the air one hex behind. It
// returns false when there is no one to drop, which OverDropPoint takes as the end of the run.
bool DropNextParatrooper(std::int16_t transport)
{
    if (!IsBattleUnit(transport) || !gUnit[transport].InUse) return false;
    UnitRecord& T = gUnit[transport];
    if (!IsBattleUnit(T.Passenger)) return false;
    std::int16_t jx = 0, jy = 0;
    StepHex(WrapDirection(S16(gLoc[transport].HullFacing + 3)), 1, gLoc[transport].X, gLoc[transport].Y, jx, jy);
    const std::int16_t p = T.Passenger;
    UnitRecord& P = gUnit[p];
    MapObjectRecord& o = gLoc[p];
    // The rest of the chain moves up before the dropped unit's own link is cut: from first and
    // second aboard, the second is now first. Cutting the link before this line would lose
    // everyone behind.
    T.Passenger = P.Passenger;
    P.Passenger = -1;
    P.Carrier = -1;
    o.Height = 2;
    UnitFlightHeight(p, false);
    // The transport's moves are added to the unit's own, capped at its Speed: Speed 6 with 2 used
    // and 40 from the transport gives 6. A unit with Speed 0 counts as having used 1.
    P.MovesUsed = P.Speed == 0 ? std::uint8_t{1}
                               : static_cast<std::uint8_t>(std::min<int>(P.MovesUsed + T.MovesUsed, P.Speed));
    ApplySuppression(p, 0);
    P.MoveCount = T.MoveCount;
    P.DigInBlocked = T.DigInBlocked;
    P.NotYetArrived = 0;
    P.DugIn = 0;
    o.Hidden = gLoc[transport].Hidden;
    P.Unloaded = 1;
    P.Suppression = static_cast<std::uint8_t>(std::min(T.Suppression + 1, 255));
    CurrentSounds().PlaySound(21);
    // This mark lets Descend and LandUnit find the unit later. Its real pictures are saved before
    // the jump picture replaces them, since LandUnit restores them from these fields.
    P.Landing = 1;
    P.SavedHullPicture = o.HullPicture;
    P.SavedTurretPicture = o.TurretPicture;
    o.HullPicture = S16(2129 + Rnd(3));
    o.TurretPicture = -1;
    PlaceMapObject(p, jx, jy);
    CurrentMapEffects().PlaceUnitMarkers();
    UndoMove.Unit = -1;
    CurrentMapEffects().CentreView(jx, jy);
    WaitMs(250);
    CombatMessageDelay();
    return true;
}

// Lowers all of the side's parachutists twice before the first one lands, so reaction fire meets
// them while they are still in the air; from height 100 they pass 80 and 64. LandUnit then sets
// each one down and clears its landing mark.
void ApplyLandingDamage(std::int16_t side)
{
    for (int pass = 0; pass < 2; ++pass) Descend(side);
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        if (u.InUse && u.Side == side && u.Landing == 1) LandUnit(i);
    }
}
