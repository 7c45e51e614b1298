#include "game/rules/combat/spotting.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/reaction_fire.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

std::uint8_t DeploymentScreenOpenFlag = 0;

const std::int16_t SizeCoverTable[7][3] = {
    {130, 120, 100}, {100, 75, 50}, {85, 65, 30}, {75, 55, 15}, {65, 45, 8}, {50, 40, 5}, {45, 35, 4},
};
const std::int16_t FiredDivisor[7] = {20, 100, 150, 200, 300, 500, 600};

namespace {

constexpr std::int16_t kLastSeenBase = 4221;
constexpr std::int16_t kMarkerBase = 2221;
constexpr std::uint8_t kSwimming = kLandingSwimming;
constexpr std::uint8_t kSnorkelling = kLandingSnorkelling;
constexpr std::int32_t kCoverTerrain =
    Terrain::Trees | Terrain::Stream | Terrain::StoneBuilding | Terrain::WoodBuilding | Terrain::Rough;

constexpr ClassGroup kAircraftObservers{44, 223, 253, 62, 214, 50, 215, 60, 47, 53, 61};
constexpr ClassGroup kHalfSightAircraft{62, 253, 60, 214, 47, 61};
constexpr std::uint8_t kGunboatClass = 46;

// Byte 158 of a unit: the most hexes it moved this turn as spotting saw them.
std::uint8_t& MostMoved(UnitRecord& u) { return u.DigInBlocked; }

// Both spotting functions raise the mark to the hexes moved this turn.
void RaiseMostMoved(UnitRecord& u) { MostMoved(u) = std::max(MostMoved(u), u.MoveCount); }

std::int16_t SpotPreference(std::int16_t observer)
{
    return gPref[gLoc[observer].Side == 1 ? PREF_SPOT1 : PREF_SPOT0];
}

std::uint8_t SmokeAt(const MapObjectRecord& o)
{
    if (o.X < 0 || o.X >= kMapColumns || o.Y < 0 || o.Y >= kMapRows)
        return 0;
    return gBlock[HexIndex(o.X, o.Y)].SmokeFire;
}

std::int32_t TerrainAt(const MapObjectRecord& o)
{
    if (o.X < 0 || o.X >= kMapColumns || o.Y < 0 || o.Y >= kMapRows)
        return 0;
    return gBlock[HexIndex(o.X, o.Y)].TerrainFlags;
}

std::int32_t Times(std::int32_t v, double factor) { return static_cast<std::int32_t>(v * factor); }
std::int64_t Times(std::int64_t v, double factor) { return static_cast<std::int64_t>(static_cast<double>(v) * factor); }

// Does SpotStrength get past its refusals (and so raise the observer's mark)?
bool StrengthApplies(std::int16_t o, std::int16_t t)
{
    if (!IsBattleUnit(o) || !IsBattleUnit(t))
        return false;
    if (gUnit[o].UnitClass == kDemolitionClass || gUnit[t].UnitClass == kDemolitionClass)
        return false;
    return gUnit[o].Status < StatusRetreating;
}

// Does SpotThreshold get past its refusals (and so raise the observed unit's mark)?
bool ThresholdApplies(std::int16_t o, std::int16_t t)
{
    if (!IsBattleUnit(o) || !IsBattleUnit(t))
        return false;
    if (gUnit[o].UnitClass == kDemolitionClass || gUnit[t].UnitClass == kDemolitionClass)
        return false;
    return gLoc[t].Hidden != 0;
}

// The facing rules of the strength: turrets, aircraft headings, hull arcs.
std::int32_t FacingStrength(std::int16_t o, std::int16_t t, std::int32_t v)
{
    const UnitRecord& ou = gUnit[o];
    const MapObjectRecord& oo = gLoc[o];
    const std::int16_t b = BearingBetweenHexes(oo.X, oo.Y, gLoc[t].X, gLoc[t].Y);
    const std::uint8_t moveType = UnitClassMoveType[ou.UnitClass];
    const bool hullOff = AngleDifference(b, ou.HullFacing) > 30;
    if (moveType > 1 && oo.TurretPicture != -1 && UnitClassTurretTable[ou.UnitClass]) {
        const bool turretOff = AngleDifference(b, ou.TurretFacing) > 30;
        if (turretOff)
            v /= 2;
        if (turretOff && hullOff)
            v /= 2;
    } else if (kAircraftObservers(ou.UnitClass)) {
        if (AngleDifference(b, ou.HullFacing) > 15)
            v = 0;
    } else if (hullOff) {
        v /= moveType > 1 ? 6 : 2;
    }
    return v;
}

// The fired count of the threshold: shots this turn, less what moving hid.
std::int32_t FiredCount(const UnitRecord& tu, std::int16_t size)
{
    std::int32_t fired = tu.ShotsFired;
    if (tu.MoveCount > 0)
        fired -= (tu.MovesUsed - tu.FireMark) / 2;
    fired = std::clamp(fired, 0, 6);
    if (size == 0)
        fired = std::min(fired, 1);
    if (LaunchRespottingPass)
        fired = 6;
    return fired;
}

bool IsMapPlaneColumn(std::int16_t x)
{
    // A unit taken off the map stands at column -1; a plain |column| < 160
    // test would let it observe from the map's corner.
    return x >= 0 && x < kMapColumns;
}

} // namespace

std::int32_t SpotStrength(std::int16_t o, std::int16_t t)
{
    if (!StrengthApplies(o, t))
        return 0;
    UnitRecord& ou = gUnit[o];
    const UnitRecord& tu = gUnit[t];
    const bool special = UnitSpecialVision(o, t);
    const std::int32_t d = UnitDistance(o, t);
    std::int32_t v = ou.Experience * 1500 / 10;
    v = v * SpotPreference(o) / 100;
    if (ou.IsVehicle && ou.Passenger < 0 && !ou.IsAircraft)
        v /= 2;
    if (ou.Status >= StatusPinned || ou.Landing == kSwimming || ou.Landing == kSnorkelling) {
        v /= 4;
        if (ou.Landing == kSnorkelling)
            v /= 4;
    }
    RaiseMostMoved(ou);
    std::int32_t m = MostMoved(ou);
    if (m > 10)
        m = 20;
    v = v * 10 / (m + 10);
    if (!special)
        v = v * 50 / (SmokeAt(gLoc[o]) + 50);
    if (special && d < ou.Vision && (ou.MoveCount <= 2 * ou.Stabiliser || ou.IsAircraft) && tu.IsVehicle &&
        !tu.IsAircraft)
        v = Times(v, 1.15);
    if (HelicopterClasses(ou.UnitClass) && gLoc[o].Height > 1 && ScenarioState.Turn > 0 && ou.MoveCount < 11 &&
        tu.Status == StatusReady)
        v = Times(v, 1.15);
    if (ScenarioState.Visibility >= 30 && tu.IsVehicle && d <= 10 && !ou.IsVehicle && tu.Status == StatusReady)
        v = Times(v, 1.15);
    v = FacingStrength(o, t, v);
    if (kHalfSightAircraft(ou.UnitClass))
        v /= 2;
    return v;
}

namespace {

constexpr std::int16_t kLargestLook = 6;
// Cover index into SizeCoverTable: 2 in the open, one less for digging in and
// one less for cover or higher ground.
constexpr std::int16_t kInTheOpen = 2;
constexpr std::int32_t kNeverSeen = 999;
// Preferences from which an adjacent unit is seen at once (or, having fired, from the lower one).
constexpr std::int16_t kSpotAdjacentAlways = 150, kSpotAdjacentWhenFired = 125;

// How large the target looks to the observer, and from behind how much cover.
struct TargetLook {
    std::int16_t cover;
    std::int16_t size;
    bool closeSpecial;  // the observer's special vision, within its vision range
};

TargetLook LookOfTarget(std::int16_t o, std::int16_t t, bool special, std::int32_t d)
{
    const UnitRecord& ou = gUnit[o];
    const UnitRecord& tu = gUnit[t];
    TargetLook look{kInTheOpen, std::min<std::int16_t>(tu.Size, kLargestLook), special && d < ou.Vision};
    bool inCover = false;
    if (tu.DugIn)
        --look.cover;
    if ((TerrainAt(gLoc[t]) & kCoverTerrain) != 0 || UnitElevation(t) > UnitElevation(o)) {
        --look.cover;
        inCover = true;
    }
    if (look.closeSpecial) {
        if (tu.IsVehicle)
            look.size = (tu.MoveCount > 0 || look.cover == kInTheOpen) ? kLargestLook
                                                                      : static_cast<std::int16_t>(look.size * 2 + 1);
        else if (d <= ou.Vision / 2 && !inCover)
            ++look.size;
    }
    look.size = std::min<std::int16_t>(look.size, kLargestLook);
    if (tu.Landing == kSnorkelling)
        look.size = 1;
    look.size = std::clamp<std::int16_t>(look.size, 0, kLargestLook);
    return look;
}

// The threshold of size and cover, by the target's experience and the
// distance, for an observer on land, swimming or snorkelling.
std::int64_t LookThreshold(const UnitRecord& ou, const UnitRecord& tu, const TargetLook& look, std::int32_t d)
{
    // Worked in 64 bits: far from a swimming observer the product passes 2^31.
    std::int64_t base = std::int64_t{SizeCoverTable[look.size][look.cover]} * tu.Experience * d / 2;
    if (ou.Landing == kSnorkelling)
        base = kNeverSeen;
    else if (ou.Landing == kSwimming)
        base *= 2;
    return base;
}

// The target's moves this turn, then the distance and the observer's preference.
std::int64_t ByMovesAndDistance(std::int64_t thr, std::int16_t o, UnitRecord& tu, const TargetLook& look,
                                std::int32_t d, std::int32_t fired)
{
    RaiseMostMoved(tu);
    const std::int32_t most = MostMoved(tu);
    if (most > 1 && look.size > 0)
        thr /= most;
    else if (most == 1 && look.size > 0)
        thr = Times(thr, 0.75);

    const std::int16_t pref = SpotPreference(o);
    if (d < 2 && (pref >= kSpotAdjacentAlways || (pref >= kSpotAdjacentWhenFired && fired > 0)))
        return 0;
    if (d == 0)
        return Times(thr, 0.33);
    return (d + 15) * thr / 10;
}

// Fire, flight, vehicles and their moves.
std::int64_t ByTargetActivity(std::int64_t thr, const UnitRecord& tu, const TargetLook& look, std::int32_t fired)
{
    // With hidden fire off a unit that fired this turn is seen at once, even
    // when its movement cut the fired count above to 0.
    if (gPref[PREF_HIDDEN_FIRE] == 0 && (fired > 0 || tu.ShotsFired > 0))
        thr = 0;
    if (tu.IsAircraft)
        thr /= tu.Altitude > 1 ? 4 : 2;
    if (tu.IsVehicle) {
        thr = Times(thr, 0.75);
        if (look.closeSpecial)
            thr /= 2;
    }
    if (tu.MoveCount > 1 && tu.IsVehicle) {
        thr = Times(thr, 0.85);
        if (tu.MoveCount > 3)
            thr /= 2;
    } else if (tu.MoveCount > 3 && !tu.IsVehicle) {
        thr = Times(thr, 0.85);
    }
    return thr;
}

// Infantry, snipers and observers hide better, and anything beyond the visibility.
std::int64_t ByTargetKind(std::int64_t thr, const UnitRecord& tu, bool special, std::int32_t d)
{
    const std::uint8_t kind = UnitClassKind[tu.UnitClass];
    const bool infantryKind = kind == KindInfantry || kind == KindInfantryWeapon;
    if (d > ScenarioState.Visibility * 4 / 3) {
        if (!special)
            thr = Times(thr, 1.25) + 33;
        if (infantryKind && ScenarioState.Visibility <= 10)
            thr = Times(thr, 1.25);
    }
    if (infantryKind && tu.MoveCount == 0)
        thr = Times(thr, 1.25);
    if (SniperOrObserverTeamClasses(tu.UnitClass) && tu.MoveCount < 2)
        thr = Times(thr, 1.25);
    return thr;
}

}  // namespace

std::int32_t SpotThreshold(std::int16_t o, std::int16_t t)
{
    if (o < 0 || o >= kMaxUnits || t < 0 || t >= kMaxUnits)
        return 0;
    if (gUnit[o].UnitClass == kDemolitionClass || gUnit[t].UnitClass == kDemolitionClass)
        return kNeverSeen;
    if (!ThresholdApplies(o, t))
        return 0;
    const UnitRecord& ou = gUnit[o];
    UnitRecord& tu = gUnit[t];
    const bool special = UnitSpecialVision(o, t);
    const std::int32_t d = UnitDistance(o, t);
    const TargetLook look = LookOfTarget(o, t, special, d);
    const std::int64_t base = LookThreshold(ou, tu, look, d);
    const std::int32_t fired = FiredCount(tu, look.size);
    std::int64_t thr = base * 10 / FiredDivisor[fired];
    thr = ByMovesAndDistance(thr, o, tu, look, d, fired);
    thr = ByTargetActivity(thr, tu, look, fired);
    thr = ByTargetKind(thr, tu, special, d);
    return static_cast<std::int32_t>(std::min<std::int64_t>(thr, INT32_MAX));
}

namespace {

// A bound no SpotStrength of observer o can exceed: its start value, before
// the steps that only halve, divide or cut it, and with room for the three
// 15% bonuses. -1 (no bound) when the start value is negative (a negative
// spotting preference), where the steps that divide it would raise it.
std::int64_t StrengthCeiling(std::int16_t o)
{
    std::int32_t v = gUnit[o].Experience * 1500 / 10;
    v = v * SpotPreference(o) / 100;
    return v < 0 ? -1 : 2 * std::int64_t{v};
}

// SpottingRange of a pair within sight (or followed by radar): the threshold
// first. When it lies outside what the strength can reach (0 or below for a
// unit in plain view, above the strength's ceiling for a far hidden one) the
// outcome is known, and the strength's one lasting effect, the raised mark,
// is all that is needed of it. The two touch different units' marks, so
// their order does not matter.
std::int16_t SpottingRangeInSight(std::int16_t o, std::int16_t t)
{
    const std::int32_t threshold = SpotThreshold(o, t);
    const std::int64_t ceiling = StrengthCeiling(o);
    if (ceiling >= 0 && (threshold <= 0 || threshold > ceiling)) {
        if (StrengthApplies(o, t))
            RaiseMostMoved(gUnit[o]);
        if (threshold > 0)
            return 999;
    } else if (SpotStrength(o, t) < threshold) {
        return 999;
    }
    return RangeToTarget(o, t, UnitSightRange(o));
}

// The spotting test of a pass: the range at which o spots t, 999 when it does
// not. A pair beyond sight (no radar exception) can never pass, so its
// strength and threshold are not worked out; only their one lasting effect,
// the raised movement marks, is applied the same. Inline, the common pair
// beyond sight is decided where it is asked, for every enemy of every move.
inline std::int16_t SpottingRange(std::int16_t o, std::int16_t t)
{
    const std::int16_t d = HexDistance(gLoc[o].X, gLoc[o].Y, gLoc[t].X, gLoc[t].Y);
    if (d == 0 || !UnitTargetBeyondSight(o, t, d))
        return SpottingRangeInSight(o, t);
    if (StrengthApplies(o, t))
        RaiseMostMoved(gUnit[o]);
    if (ThresholdApplies(o, t))
        RaiseMostMoved(gUnit[t]);
    return 999;
}

// What the beyond-sight test of SpottingRange needs of a pass's acting unit
// as an observer, worked out once instead of for every enemy. It must be
// taken anew after anything that may change units (fire, destruction).
struct ActingObserver {
    std::int16_t unit;
    std::int16_t x, y;
    std::int16_t sight;
    bool radar;            // follows aircraft in the air beyond sight
    bool strengthApplies;  // SpotStrength's refusals, the observer's part
    bool demolition;
};

ActingObserver ObserverOf(std::int16_t o)
{
    const UnitRecord& ou = gUnit[o];
    return ActingObserver{o,
                          gLoc[o].X,
                          gLoc[o].Y,
                          UnitSightRange(o),
                          ou.FireControl >= 100,
                          IsBattleUnit(o) && ou.UnitClass != kDemolitionClass && ou.Status < StatusRetreating,
                          ou.UnitClass == kDemolitionClass};
}

// What a looking-only pass tests of each other unit's record, in two bytes.
// The pass reads these in one sweep and then runs over the small table (and
// the map objects, read as they stand) instead of the unit records. Nothing a
// looking-only pass does changes these fields of a unit, except destroying
// one, after which they are read again.
struct Glance {
    std::uint8_t side;
    std::uint8_t flags;
};
enum : std::uint8_t {
    kGlanceStands = 1,     // in use, not out of play, not carried
    kGlanceRouted = 2,     // observes only when routed units may
    kGlanceEmptied = 4,    // no men left (and not a demolition charge)
    kGlanceLive = 8,       // a unit number in play, not a demolition charge
    kGlanceAirborne = 16,  // an aircraft in use: radar may follow it beyond sight
};

// A pair beyond sight (no radar exception) is never spotted: SpottingRange
// gives 999 for it without working out strength or threshold.
inline bool ClearlyBeyondSight(const ActingObserver& ob, const MapObjectRecord& to, const Glance& g)
{
    const std::int16_t d = HexDistance(ob.x, ob.y, to.X, to.Y);
    return d != 0 && d > ob.sight && !((g.flags & kGlanceAirborne) && ob.radar);
}

// What SpottingRange leaves of such a pair: the marks the strength and the
// threshold would have raised.
inline void RaiseMarksBeyondSight(const ActingObserver& ob, std::int16_t t, const MapObjectRecord& to, const Glance& g)
{
    const bool pairLive = (g.flags & kGlanceLive) != 0;
    if (pairLive && ob.strengthApplies)
        RaiseMostMoved(gUnit[ob.unit]);
    if (pairLive && !ob.demolition && IsBattleUnit(ob.unit) && to.Hidden != 0)
        RaiseMostMoved(gUnit[t]);
}

// SpottingRange(ob.unit, t), with the common case of a pair beyond sight
// decided here without the calls: the same marks raised, the same 999.
std::int16_t ActingSpottingRange(const ActingObserver& ob, std::int16_t t, const Glance& g)
{
    const MapObjectRecord& to = gLoc[t];
    if (!ClearlyBeyondSight(ob, to, g))
        return SpottingRange(ob.unit, t);
    RaiseMarksBeyondSight(ob, t, to, g);
    return 999;
}

bool ObservesFromMap(std::int16_t unit)
{
    // An object off the map stands at column -1; it sees nothing from there.
    return IsMapPlaneColumn(gLoc[unit].X);
}

bool IsObserver(std::int16_t unit, std::uint8_t routedSpot)
{
    const UnitRecord& u = gUnit[unit];
    if (!u.InUse || u.Status > StatusRouted || u.Carrier >= 0)
        return false;
    if (u.Status == StatusRouted && !routedSpot)
        return false;
    return ObservesFromMap(unit);
}

Glance GlanceOf(std::int16_t i)
{
    const UnitRecord& iu = gUnit[i];
    const bool notCharge = iu.UnitClass != kDemolitionClass;
    std::uint8_t f = 0;
    if (iu.InUse && iu.Status <= StatusRouted && iu.Carrier < 0) f |= kGlanceStands;
    if (iu.Status == StatusRouted) f |= kGlanceRouted;
    if (iu.Strength == 0 && notCharge) f |= kGlanceEmptied;
    if (IsBattleUnit(i) && notCharge) f |= kGlanceLive;
    if (iu.InUse && iu.IsAircraft) f |= kGlanceAirborne;
    return Glance{iu.Side, f};
}

// IsObserver over a glance and the map object as it stands.
bool GlancedObserver(const Glance& g, std::int16_t i, std::uint8_t routedSpot)
{
    if (!(g.flags & kGlanceStands) || ((g.flags & kGlanceRouted) && !routedSpot))
        return false;
    return ObservesFromMap(i);
}

Glance gGlances[kMaxUnits];
// Inside a looking round the glances of one pass serve the next ones.
bool gLookingRound = false;
bool gRoundGlancesTaken = false;
std::int16_t gGlancesTaken = 0;
// Some standing unit has no men left: a pass will destroy it.
bool gGlancesHoldEmptied = false;
// A round left open (a caller stopped half-way) must not outlive the battle.
const battle_reset::Registrar kCloseRound([] { gLookingRound = gRoundGlancesTaken = false; });

// The glances again, one column a field, for the sweep of a pass without
// losses. Inside a round the units stand still, so their hexes are taken
// with the glances.
enum : std::int16_t {
    kSweepStands = 1,    // stands, and on the map's columns
    kSweepRouted = 2,
    kSweepLive = 4,
    kSweepAirborne = 8,
    kSweepMayRaise = 16,  // moved more hexes than its mark holds
};
struct SweepColumns {
    std::int16_t x[kMaxUnits], y[kMaxUnits], side[kMaxUnits], flags[kMaxUnits];
};
SweepColumns gSweep;

std::int16_t SweepFlagsOf(std::int16_t i, const Glance& g)
{
    const UnitRecord& iu = gUnit[i];
    std::int16_t f = 0;
    if ((g.flags & kGlanceStands) && IsMapPlaneColumn(gLoc[i].X)) f |= kSweepStands;
    if (g.flags & kGlanceRouted) f |= kSweepRouted;
    if (g.flags & kGlanceLive) f |= kSweepLive;
    if (g.flags & kGlanceAirborne) f |= kSweepAirborne;
    if (iu.MoveCount > MostMoved(gUnit[i])) f |= kSweepMayRaise;
    return f;
}

void TakeGlances(std::int16_t from)
{
    const std::int16_t end = std::min<std::int16_t>(UnitCount, kMaxUnits);
    for (std::int16_t i = from; i < end; ++i)
        gGlances[i] = GlanceOf(i);
    gGlancesTaken = end;
    bool emptied = false;
    for (std::int16_t i = 0; i < end; ++i) {
        const Glance& g = gGlances[i];
        emptied |= (g.flags & (kGlanceStands | kGlanceEmptied)) == (kGlanceStands | kGlanceEmptied);
        gSweep.x[i] = gLoc[i].X;
        gSweep.y[i] = gLoc[i].Y;
        gSweep.side[i] = g.side;
        gSweep.flags[i] = SweepFlagsOf(i, g);
    }
    gGlancesHoldEmptied = emptied;
}

// Enemy i may see u act: u is revealed and i may answer. The result is that
// of i's reaction (0 when it held fire or did not see u); seen tells whether
// it saw u, without which no unit changed but for the marks of moves.
std::int16_t EnemySeesActingUnit(std::int16_t i, std::int16_t u, bool& seen)
{
    // Radar sees a fixed-wing aircraft's stand-off attack at 50 hexes, line or not.
    const bool standOff =
        StandOffFixedWingClasses(gUnit[u].UnitClass) && StandOffAttackFlag && gUnit[i].FireControl > 99;
    std::int16_t r;
    if (standOff)
        r = SpotStrength(i, u) >= SpotThreshold(i, u) ? 50 : 999;
    else
        r = SpottingRange(i, u);
    seen = r < 999;
    std::int16_t reaction = 0;
    if (seen) {
        RevealUnit(u);
        if (!LaunchRespottingPass)
            reaction = ReactionFireAt(i, u);
        else if (Random(100) <= r && Random(100) <= gUnit[i].Experience)
            reaction = ReactionFireAt(i, u);
    }
    gLosList[i][u] = seen ? 1 : 0;
    return reaction;
}

// The acting unit's side answers the enemy i that fired on it: whoever sees i
// reveals it; formation-mates (and gunboats) may fire back or lay smoke.
void FollowUp(std::int16_t u, std::int16_t i)
{
    const std::uint8_t side = gUnit[u].Side;
    for (std::int16_t j = 0; j < UnitCount; ++j) {
        const UnitRecord& ju = gUnit[j];
        if (!ju.InUse || ju.Strength == 0 || ju.Side != side || ju.Status > StatusPinned || !ObservesFromMap(j))
            continue;
        if (SpottingRange(j, i) >= 999)
            continue;
        RevealUnit(i);
        gLosList[j][i] = 1;
        if ((ju.Formation != gUnit[u].Formation && ju.UnitClass != kGunboatClass) || j == u)
            continue;
        if (ReactionFireAt(j, i) == 0 && gUnit[j].SmokeAmmo > 0 && LastShotRange > 5)
            LaySmokeScreen(j, i);
    }
}

// Step e of a pass: u may see enemy i; a hidden enemy it finds is shown, and
// the move that found it can no longer be taken back.
void ActingUnitSeesEnemy(const ActingObserver& ob, std::int16_t i, const Glance& g)
{
    const std::int16_t u = ob.unit;
    std::uint8_t seen = 0;
    if (ActingSpottingRange(ob, i, g) < 999) {
        if (gLoc[i].Hidden) {
            gLoc[i].Hidden = 0;
            gLoc[kLastSeenBase + i].Hidden = 0;
            UndoMove.Unit = -1;
        }
        gLoc[kMarkerBase + i].Hidden = 0;
        RecordEvent(kEventPlacement, i);
        RecordEvent(kEventPlacement, kMarkerBase + i);
        seen = 1;
    }
    gLosList[u][i] = seen;
}

// Is u seen by an enemy on the map with men, by the matrix?
bool SeenByEnemy(std::int16_t u)
{
    const std::uint8_t side = gUnit[u].Side;
    for (std::int16_t i = 0; i < UnitCount; ++i) {
        const UnitRecord& iu = gUnit[i];
        if (gLosList[i][u] == 1 && iu.InUse && iu.Strength > 0 && iu.Side != side && ObservesFromMap(i))
            return true;
    }
    return false;
}

// The loop of a looking-only pass read unit by unit: what u sees, over the
// glances. A unit emptied of men is destroyed on the way.
void LookAroundInTurn(ActingObserver ob, std::uint8_t side, std::uint8_t routedSpot)
{
    const std::int16_t u = ob.unit;
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const Glance g = gGlances[i];
        if (!GlancedObserver(g, i, routedSpot)) {
            gLosList[i][u] = 0;
            continue;
        }
        if (g.flags & kGlanceEmptied) {
            DestroyUnit(i, true, -1);
            gUnit[i].ShotsFired = 20;
            gLosList[u][i] = 0;
            // Destruction may change any unit: the rest of this pass and the
            // next pass read the records again.
            ob = ObserverOf(u);
            TakeGlances(0);
            gRoundGlancesTaken = false;
            continue;
        }
        if (g.side == side) {
            gLosList[u][i] = 0;
            continue;
        }
        // The bulk of the pairs, far apart, decided in the loop itself.
        const MapObjectRecord& io = gLoc[i];
        if (ClearlyBeyondSight(ob, io, g)) {
            RaiseMarksBeyondSight(ob, i, io, g);
            gLosList[u][i] = 0;
        } else {
            ActingUnitSeesEnemy(ob, i, g);
        }
    }
}

// What the sweep of a pass found of a unit.
enum : std::uint8_t {
    kSweptAside = 1,   // not an observer: its look at the acting unit is cleared
    kSweptInSight = 2, // an enemy within sight: worked out in full
    kSweptFarMoved = 4 // an enemy beyond sight whose mark may need raising
};

// The codes of a pass, without branches: whether near or far is as good as
// random. The standing units' row bytes are cleared on the way; true when a
// live enemy stands beyond sight.
bool SweepPass(const ActingObserver& ob, std::uint8_t side, std::uint8_t routedSpot, std::int16_t count,
               std::uint8_t* code)
{
    // Worked in 16 bits, eight units a step: every value fits (map hexes).
    using I16 = std::int16_t;
    const I16 stands = static_cast<I16>(kSweepStands | (routedSpot ? 0 : kSweepRouted));
    const I16 ox = static_cast<I16>(2 * ob.x + (ob.y & 1)), oy = ob.y, sight = ob.sight;
    const I16 followed = ob.radar ? kSweepAirborne : 0;
    std::uint8_t* row = gLosList[ob.unit];
    I16 farLive = 0;
    for (int i = 0; i < count; ++i) {
        const I16 f = gSweep.flags[i];
        const I16 x = gSweep.x[i], y = gSweep.y[i];
        const I16 dx = static_cast<I16>(2 * x + (y & 1) - ox);
        const I16 dy = static_cast<I16>(y - oy);
        const I16 adX = std::max<I16>(dx, static_cast<I16>(-dx));
        const I16 rows = std::max<I16>(dy, static_cast<I16>(-dy));
        const I16 d = static_cast<I16>(rows + (std::max<I16>(static_cast<I16>(adX - rows), 0) >> 1));
        const I16 st = (f & stands) == kSweepStands;
        const I16 far = (d != 0) & (d > sight) & ((f & followed) == 0);
        const I16 enemy = (gSweep.side[i] != side) & st;
        const I16 farEnemyLive = enemy & far & ((f & kSweepLive) != 0);
        farLive = static_cast<I16>(farLive | farEnemyLive);
        row[i] = static_cast<std::uint8_t>(st ? 0 : row[i]);
        code[i] = static_cast<std::uint8_t>((st ^ 1) | ((enemy & (far ^ 1)) << 1) |
                                            ((farEnemyLive & ((f & kSweepMayRaise) != 0)) << 2));
    }
    return farLive != 0;
}

// The same pass when no unit will be destroyed. A sweep over the columns
// clears the row and sorts the units; then, in unit order, only the few it
// marked are visited. The order of the two sweeps' effects does not matter:
// a pair in sight reads no other pair's matrix byte, and the marks only ever
// rise to the hexes moved, each read after its own raise.
void LookAroundSwept(const ActingObserver& ob, std::uint8_t side, std::uint8_t routedSpot)
{
    const std::int16_t u = ob.unit;
    const std::int16_t count = std::min<std::int16_t>(UnitCount, kMaxUnits);
    const bool raisesTargets = !ob.demolition && IsBattleUnit(u);
    constexpr int kWord = 8;
    std::uint8_t code[kMaxUnits + kWord] = {};
    if (SweepPass(ob, side, routedSpot, count, code) && ob.strengthApplies)
        RaiseMostMoved(gUnit[u]);
    for (std::int16_t first = 0; first < count; first = static_cast<std::int16_t>(first + kWord)) {
        std::uint64_t word;
        std::memcpy(&word, code + first, sizeof word);
        // Straight to each marked unit of the eight, in order (the word is
        // read low byte first; codes past the count are 0).
        static_assert(std::endian::native == std::endian::little);
        while (word != 0) {
            const int byte = std::countr_zero(word) / 8;
            word &= ~(std::uint64_t{0xFF} << (8 * byte));
            const auto i = static_cast<std::int16_t>(first + byte);
            const std::uint8_t c = code[i];
            if (c & kSweptAside)
                gLosList[i][u] = 0;
            if (c & kSweptInSight)
                ActingUnitSeesEnemy(ob, i, gGlances[i]);
            if ((c & kSweptFarMoved) && raisesTargets && gLoc[i].Hidden != 0) {
                RaiseMostMoved(gUnit[i]);
                gSweep.flags[i] = static_cast<std::int16_t>(gSweep.flags[i] & ~kSweepMayRaise);
            }
        }
    }
}

// A looking-only pass over the glances.
void LookAround(std::int16_t u, std::uint8_t side, std::uint8_t routedSpot)
{
    const bool reuse = gLookingRound && gRoundGlancesTaken && gGlancesTaken == std::min<std::int16_t>(UnitCount, kMaxUnits);
    if (!reuse)
        TakeGlances(0);
    gRoundGlancesTaken = gLookingRound;
    if (gGlancesHoldEmptied)
        LookAroundInTurn(ObserverOf(u), side, routedSpot);
    else
        LookAroundSwept(ObserverOf(u), side, routedSpot);
}

} // namespace

void RevealUnit(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits)
        return;
    gLoc[unit].Hidden = 0;
    gLoc[kLastSeenBase + unit].Hidden = 0;
    gLoc[kMarkerBase + unit].Hidden = 0;
    RecordEvent(kEventPlacement, unit);
    RecordEvent(kEventPlacement, kMarkerBase + unit);
}

void BeginLookingRound()
{
    gLookingRound = true;
    gRoundGlancesTaken = false;
}

void EndLookingRound()
{
    gLookingRound = false;
    gRoundGlancesTaken = false;
}

void UpdateSpottingAndReactionFire(std::int16_t u, std::int16_t kind, std::uint8_t routedSpot)
{
    if (DeploymentScreenOpenFlag || u < 0 || u >= UnitCount || u >= kMaxUnits)
        return;
    if (gUnit[u].UnitClass == kDemolitionClass || SpottingPassActive)
        return;
    SpottingPassActive = 1;
    const std::uint8_t s = gUnit[u].Side;
    const bool watched = kind == kSpotAfterMove || kind == kSpotAfterFire;
    const bool watching = kind == kSpotAfterMove || kind == kSpotOnly;
    // Inside a looking round the passes run over the shared glances; a single
    // pass reads the records as it goes, which is quicker than a sweep first.
    const bool round = kind == kSpotOnly && gLookingRound;
    if (round)
        LookAround(u, s, routedSpot);
    ActingObserver ob = ObserverOf(u);
    for (std::int16_t i = 0; i < UnitCount && !round; ++i) {
        if (!IsObserver(i, routedSpot)) {
            gLosList[i][u] = 0;
            continue;
        }
        UnitRecord& iu = gUnit[i];
        if (iu.Strength == 0 && iu.UnitClass != kDemolitionClass) {
            DestroyUnit(i, true, -1);
            gUnit[i].ShotsFired = 20;
            gLosList[u][i] = 0;
            ob = ObserverOf(u);
            continue;
        }
        const bool enemy = gUnit[i].Side != s;
        if (watched) {
            if (enemy) {
                bool seen = false;
                const std::int16_t reaction = EnemySeesActingUnit(i, u, seen);
                if (kind == kSpotAfterMove && reaction > 0 && !FighterBomberClasses(gUnit[u].UnitClass))
                    FollowUp(u, i);
                // An enemy that did not see u changed nothing the observer's view reads.
                if (seen)
                    ob = ObserverOf(u);
            } else {
                gLosList[i][u] = 0;
            }
        }
        if (watching) {
            if (gUnit[i].Side != s)
                ActingUnitSeesEnemy(ob, i, GlanceOf(i));
            else
                gLosList[u][i] = 0;
        }
    }
    if (watched) {
        const std::uint8_t hidden = SeenByEnemy(u) ? 0 : 1;
        gLoc[u].Hidden = hidden;
        gLoc[kLastSeenBase + u].Hidden = hidden;
        CurrentMapEffects().SetCursorHex(gLoc[u].X, gLoc[u].Y);
        if (kind == kSpotAfterFire && !hidden)
            CurrentMapEffects().ScrollViewToCursor();
    }
    SpottingPassActive = 0;
    CheckPool();
}

namespace {
KRV_BATTLE_TABLE(DeploymentScreenOpenFlag);
} // namespace
