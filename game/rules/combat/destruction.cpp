/*
 * Carries out the destruction of a unit and the explosions that may come with it. DestroyUnit
 * first sets off explosive loads, ammunition and helicopter fireballs, then walks down the
 * passenger chain and finishes each member. Blasts damage neighbours through the damage rules,
 * which can lead back into DestroyUnit, so the code must stand being entered again while it runs.
 * DestroyInProgress and the static unit number in DetonateCarriedLoad are saved and restored
 * around each level to stop one unit being set off or destroyed twice.
 */
#include "game/rules/combat/destruction.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/damage.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/units/combat_effects.h"
#include "game/rules/units/unit_creation.h"
#include "game/rules/units/unit_status.h"

std::uint8_t DestroyInProgress = 0;

namespace {

constexpr int kExplosivesClass = 25;
// Must stay equal to kCrewObEntry in crews.h, the entry that bailed-out crews are given.
constexpr int kCrewEntry = 249;
constexpr std::int16_t kExplosionPicture = 1526;
constexpr std::int16_t kSmallBlastPicture = 1513;
constexpr std::int16_t kMediumBlastPicture = 1548;
constexpr std::int16_t kNapalmPicture = 6400;
constexpr std::int16_t kImmobilisedPicture = 1483;
constexpr std::int16_t kBlastSound = 4;
constexpr std::int16_t kSmallBlastSound = 2;

const WeaponRecord* SlotWeapon(const UnitRecord& u, int slot)
{
    // A slot number outside the weapon cache means no weapon, and callers get a null pointer to
    // test.
    const int w = u.WeaponSlot[slot];
    return w >= 0 && w < kWeaponSlots ? &WeaponCache[w] : nullptr;
}

bool SlotWorks(const UnitRecord& u, int slot) { return u.WeaponKnockedOut[slot] == 0; }

// With mustBeOn false a loaded charge counts even when it is switched off. DestroyUnit asks that
// way, while DetonateCarriedLoad insists on an active slot, so a charge that is switched off leads
// to a call that returns without a blast.
bool HoldsLiveExplosives(const UnitRecord& u, int slot, bool mustBeOn)
{
    const WeaponRecord* w = SlotWeapon(u, slot);
    return w != nullptr && w->WeaponClass == kExplosivesClass && SlotWorks(u, slot) && u.Ammo[slot][AmmoHE] > 0 &&
           (!mustBeOn || u.WeaponActive[slot] == 1);
}

void ShowMessage(const char* format, std::int16_t x, std::int16_t y)
{
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(kMessageInk);
    CurrentMessages().Print(12, 4, format, x, y);
    CurrentMessages().Refresh();
    CurrentMessages().SetInk(kPlainInk);
    CombatMessageDelay();
}

void AmmoBlast(std::int16_t x, std::int16_t y, std::int16_t unit, const char* message)
{
    CurrentMapEffects().FollowHex(x, y);
    CurrentMapEffects().AnimateShot(x, y, x, y, 1, kExplosionPicture, -1);
    DamageTerrainAtHex(x, y, 20);
    // The exploding unit is passed as the source, which makes ExplosionHitsHex leave it out of its
    // own blast.
    ExplosionHitsHex(x, y, unit);
    ExplosionAtHex(x, y, kAmmoExplosion, true);
    AddSmokeToHex(x, y, 75);
    CurrentSounds().PlaySound(kBlastSound);
    RecordEvent(kEventSound, kBlastSound);
    ShowMessage(message, x, y);
}

void ExplodeAmmoCarrier(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    AmmoBlast(x, y, unit, "Ammo Explosion at %d,%d!");
    // The number of secondary blasts is rolled before the roll that decides whether there are any.
    // Swapping the two would change the sequence of random numbers.
    const int n = RandomRange1(4) == 1 ? 2 : 1;
    if (RandomRange1(3) != 1)
        return;
    for (int i = 0; i < n; ++i) {
        std::int16_t sx, sy;
        // Each secondary steps from the carrier's own hex, not from the previous blast, so both
        // land next to the carrier and may share a hex.
        StepHex(Random(6), 1, x, y, sx, sy);
        AmmoBlast(sx, sy, unit, "Secondary Explosion at %d,%d!");
    }
}

void HelicopterFireball(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    CurrentMapEffects().AnimateShot(x, y, x, y, 1, kExplosionPicture, -1);
    ExplosionAtHex(x, y, kAmmoExplosion, true);
    CurrentMapEffects().FollowHex(x, y);
    CurrentSounds().PlaySound(kBlastSound);
    RecordEvent(kEventSound, kBlastSound);
    // The map object goes only after the animation and blast have used the position.
    RemoveMapObject(unit);
    gUnit[unit].TargetX = 0;
    gUnit[unit].Target = -1;
}

// Finishes one member of the chain; the next one down, or -1.
std::int16_t FinishUnit(std::int16_t u, std::int16_t killer)
{
    UnitRecord& r = gUnit[u];
    r.MoveCount = 0;
    // The remaining men are added to the losses before Strength is cleared, and the sum is capped
    // to fit a byte: 250 lost and 10 remaining gives 255, not 4.
    r.MenLost = static_cast<std::uint8_t>(std::min(r.MenLost + r.Strength, 255));
    r.Strength = 0;
    r.Status = StatusDestroyed;
    r.Damage = r.Cost;
    gLoc[u].Hidden = 0;
    AwardCombatExperience(killer, u);
    DropUnitLeader(u, true);
    // The passenger is remembered before the link is cut, because the caller needs it to go on
    // down the chain. Its Carrier is cleared too, so a passenger that is not destroyed does not
    // point at a dead carrier.
    const std::int16_t next = r.Passenger;
    r.Passenger = -1;
    if (IsUnitSlot(next))
        gUnit[next].Carrier = -1;
    // Units without equipment vanish from the map, while vehicles, guns and aircraft keep their
    // map object at this point. The nation tag is removed for both.
    if (r.Equipment == 0 && r.IsAircraft == 0)
        RemoveMapObject(u);
    RemoveMapObject(static_cast<std::int16_t>(kNationTagObject + u));
    RecordEvent(kEventUnit, u);
    RecordEvent(kEventPlacement, u);
    // A dead crew gives its slot back at once, and the formation's members are renumbered to close
    // the gap. The record must not be relied on after this.
    if (static_cast<std::uint16_t>(r.ObIndex) == kCrewEntry) {
        RemoveUnit(u);
        RenumberFormationMembers();
    }
    return next;
}

bool Touchable(const UnitRecord& u)
{
    return u.InUse != 0 && u.Carrier == -1 && u.NotYetArrived == 0 && u.Status < StatusAbandoned;
}

void MarkHit(std::int16_t j)
{
    if (gSettings.ShowBlastCircles && gLoc[j].Hidden == 0)
        CurrentMapEffects().DrawHexCircle(gLoc[j].X, gLoc[j].Y, 0, 14);
}

void ShowBlastCircle(std::int16_t x, std::int16_t y, std::int16_t radius)
{
    if (!gSettings.ShowBlastCircles)
        return;
    CurrentMapEffects().DrawHexCircle(x, y, radius, 11);
    WaitMs(1000);
}

int BlastChance(const UnitRecord& j, int d)
{
    static constexpr int kByDistance[6] = {90, 80, 70, 60, 40, 20};
    // At distance 1 a dug-in unit of size 3 gets 80 + 6 = 86, cut to 51 by the factor 0.6.
    // Distances beyond 5 use the last entry.
    int p = kByDistance[std::min(d, 5)] + 2 * j.Size;
    if (j.DugIn != 0)
        p = static_cast<int>(p * (d <= 2 ? 0.6 : 0.3));
    if (HelicopterClasses(j.UnitClass)) {
        if (j.Altitude >= 2)
            p = 0;
        else if (j.Altitude >= 1)
            p /= 2;
    }
    p = std::min(p, 95);
    // The floor of 80 in the same hex is applied last, so it overrides the reductions for digging
    // in and altitude. A dug-in unit of size 3 there falls from 96 to 57 and is raised back to 80.
    if (d == 0)
        p = std::max(p, 80);
    return p;
}

void ChargeImmobilises(std::int16_t charge, std::int16_t j, int w, int d0)
{
    UnitRecord& v = gUnit[j];
    // This concerns only a demolition-class unit's blast in its own hex, against a ground vehicle
    // that has used moves and can still drive or swim.
    if (gUnit[charge].UnitClass != kDemolitionClass || d0 != 0 || v.IsVehicle == 0 || v.IsAircraft != 0 ||
        v.MovesUsed == 0 || (v.Speed == 0 && v.SwimSpeed == 0))
        return;
    int c = std::min(w + 2 + 5 * v.MovesUsed, 80);
    if (MineResistantClasses(v.UnitClass))
        c /= 2;
    if (Random(99) > c) {
        v.Speed = 0;
        v.SwimSpeed = 0;
        PlaceWreckMarker(j, kImmobilisedPicture, 1);
        SuppressLiveUnit(j, 25);
    }
}

void BlastUnit(std::int16_t unit, std::int16_t slot, std::int16_t j, int d0, int radius, bool napalm)
{
    const WeaponRecord& w = *SlotWeapon(gUnit[unit], slot);
    // The chance uses the true distance, so that the same-hex floor can apply. The strength of the
    // hit uses at least 1, because d is a divisor below.
    const int p = BlastChance(gUnit[j], d0);
    const int d = std::max(d0, 1);
    // Suppression for radius 2 in the same hex is 2 - 1 + 2 = 3, and it never falls below 2. Soft
    // targets take it in full when hit and half when missed; hard targets take half, and only when
    // hit.
    const int s = std::max(radius - d + (d < 2 ? 2 : 0), 2);
    if (napalm && d <= 2)
        SuppressLiveUnit(j, 15);
    SuppressLiveUnit(j, 3);
    if (IsSoftTarget(j)) {
        if (Random(100) <= p) {
            ApplySuppression(j, static_cast<std::int16_t>(s));
            MarkHit(j);
            InfantryDamage(j, static_cast<std::int16_t>(w.Kill[AmmoHE] / d), static_cast<std::int16_t>(w.Warhead / d), 0,
                           unit);
        } else {
            SuppressLiveUnit(j, static_cast<std::int16_t>(s / 2));
        }
    } else if (Random(100) <= p) {
        ApplySuppression(j, static_cast<std::int16_t>(s / 2));
        MarkHit(j);
        ChargeImmobilises(unit, j, w.Warhead, d0);
        ResolveHit(j, gUnit[unit].WeaponSlot[slot], static_cast<std::int16_t>(d), AmmoHE, unit, -1);
    }
}

}  // namespace

void DestroyUnit(std::int16_t unit, bool alsoCarried, std::int16_t killer)
{
    if (!IsUnitSlot(unit))
        return;
    // Nested destructions (a blast killing its neighbours) put the flag back
    // as they found it, so only the unit being destroyed stays protected.
    const std::uint8_t outer = DestroyInProgress;
    DestroyInProgress = 1;
    UnitRecord& u = gUnit[unit];
    // The position is saved now because setting off the load removes the unit from the map, and
    // the ammunition explosion still needs the hex.
    const std::int16_t x = gLoc[unit].X, y = gLoc[unit].Y;
    u.TargetX = 255;
    u.TargetY = 255;
    u.Target = -1;
    // An armed charge goes off, and the unit is then finished like any other:
    // marking it destroyed first would leave its men, leader and passengers behind.
    bool explosives = false;
    for (int s = 0; s < 4; ++s)
        explosives = explosives || HoldsLiveExplosives(u, s, false);
    // DestroyInProgress is already 1, so the detonation does not call back to destroy this unit;
    // the loop below does that.
    if (explosives)
        DetonateCarriedLoad(unit);
    if (u.UnitClass == kAmmoCarrierClass && !IsOffMap(x, y) && u.Status != StatusAbandoned)
        ExplodeAmmoCarrier(unit, x, y);
    // The position is read afresh, unlike the saved x and y, so a helicopter that has already lost
    // its place on the map gets no fireball.
    if (HelicopterClasses(u.UnitClass) && gLoc[unit].X >= 0)
        HelicopterFireball(unit, gLoc[unit].X, gLoc[unit].Y);
    std::int16_t cur = unit;
    // The limit on links ends the walk even if the passenger links formed a ring. The status test
    // keeps a unit already finished by a nested destruction from being finished again. Without
    // alsoCarried the passenger is released by FinishUnit and survives.
    for (int links = 0; links < kMaxUnits && IsUnitSlot(cur) && gUnit[cur].InUse != 0 &&
                        gUnit[cur].Status < StatusDestroyed;
         ++links) {
        cur = FinishUnit(cur, killer);
        if (!alsoCarried)
            break;
    }
    DestroyInProgress = outer;
}

bool DetonateCarriedLoad(std::int16_t unit)
{
    // A charge going off destroys its carrier, whose destruction looks for
    // live charges again: the one already going off is not set off twice.
    static std::int16_t detonating = -1;
    if (!IsUnitSlot(unit) || gUnit[unit].NotYetArrived != 0 || unit == detonating)
        return false;
    UnitRecord& u = gUnit[unit];
    bool armed = false;
    // Only an active explosive charge starts the detonation. Once it has started, active napalm
    // slots go off as well, but napalm alone does not bring it about.
    for (int s = 0; s < 4; ++s)
        armed = armed || HoldsLiveExplosives(u, s, true);
    if (!armed)
        return false;
    CurrentMessages().RecordMessages(true);  // the blast's messages go into the replay
    RecordEvent(kEventPlacement, unit);
    RecordEvent(kEventUnit, unit);
    UndoMove.Unit = -1;
    CurrentMapEffects().FollowHex(gLoc[unit].X, gLoc[unit].Y);
    // The previous value is kept because a blast can set off another unit's load while this one is
    // still running.
    const std::int16_t outer = detonating;
    detonating = unit;
    for (std::int16_t s = 0; s < 4; ++s) {
        const WeaponRecord* w = SlotWeapon(u, s);
        if (w != nullptr && u.WeaponActive[s] == 1 && SlotWorks(u, s) &&
            (w->WeaponClass == kExplosivesClass || w->WeaponClass == kNapalmWeaponClass))
            DetonateSlot(unit, s);
    }
    // When no destruction is under way, the detonation itself destroys the carrier, its passengers
    // included, and names the carrier as the killer.
    if (DestroyInProgress == 0)
        DestroyUnit(unit, true, unit);
    detonating = outer;
    RemoveMapObject(unit);
    CurrentMessages().RecordMessages(false);
    return true;
}

bool DetonateSlot(std::int16_t unit, std::int16_t slot)
{
    if (!IsUnitSlot(unit) || slot < 0 || slot > 3)
        return false;
    UnitRecord& u = gUnit[unit];
    const WeaponRecord* w = SlotWeapon(u, slot);
    if (w == nullptr || (w->WeaponClass != kNapalmWeaponClass && w->WeaponClass != kExplosivesClass) ||
        u.Ammo[slot][AmmoHE] < 1)
        return false;
    // The count is taken once before the loop, since UseAmmo runs in every round and would
    // otherwise move the limit.
    const int rounds = u.Ammo[slot][AmmoHE];
    const int W = w->Warhead;
    const bool napalm = w->WeaponClass == kNapalmWeaponClass;
    std::int16_t picture = kExplosionPicture, sound = kBlastSound;
    if (napalm) {
        picture = kNapalmPicture;
    } else if (W < 5) {
        picture = kSmallBlastPicture;
        sound = kSmallBlastSound;
    } else if (W < 8) {
        picture = kMediumBlastPicture;
    }
    // Warhead 5 divides down to 0 and is raised to radius 1, warhead 8 is raised to 2, and warhead
    // 50 gives 2 by the division.
    int radius = std::max((Random(5) + W) / 24, 1);
    if (W >= 8)
        radius = std::max(radius, 2);
    // Units in the same hex count as distance 1 in the loop below, so at radius 0 no unit is
    // struck and only terrain, smoke and sound remain.
    if (W < 4 && ClusterRoundFlag == 0)
        radius = 0;
    const std::int16_t x = gLoc[unit].X, y = gLoc[unit].Y;
    for (int r = 0; r < rounds; ++r) {
        CurrentMapEffects().AnimateShot(x, y, x, y, 1, picture, -1);
        DamageTerrainAtHex(x, y, static_cast<std::int16_t>(W));
        if (napalm) {
            ExplosionAtHex(x, y, kAmmoExplosion, true);
            // The two rolls are independent, so a napalm round may spread to none, one or two
            // neighbouring hexes, or twice to the same one.
            for (int chance : {50, 33}) {
                if (Random(99) >= chance)
                    continue;
                std::int16_t nx, ny;
                StepHex(Random(6), 1, x, y, nx, ny);
                ExplosionAtHex(nx, ny, kAmmoExplosion, true);
                AddSmokeToHex(nx, ny, static_cast<std::int16_t>(W / 2));
            }
        }
        AddSmokeToHex(x, y, static_cast<std::int16_t>(W / 2));
        CurrentSounds().PlaySound(sound);
        RecordEvent(kEventSound, sound);
        UseAmmo(unit, slot, AmmoHE);
        ShowBlastCircle(x, y, static_cast<std::int16_t>(radius));
        for (std::int16_t j = 0; j < UnitCount && j < kMaxUnits; ++j) {
            // The test is repeated for every round, so a unit killed or abandoned by one round is
            // left alone by the next.
            if (j == unit || !Touchable(gUnit[j]))
                continue;
            const int d0 = HexDistance(x, y, gLoc[j].X, gLoc[j].Y);
            if (std::max(d0, 1) > radius)
                continue;
            BlastUnit(unit, slot, j, d0, radius, napalm);
        }
    }
    return true;
}

void ExplosionHitsHex(std::int16_t x, std::int16_t y, std::int16_t source)
{
    ShowBlastCircle(x, y, 3);
    for (std::int16_t j = 0; j < UnitCount && j < kMaxUnits; ++j) {
        const UnitRecord& u = gUnit[j];
        // Carried units stand nowhere: the blast reaches them through their carrier.
        if (j == source || u.InUse == 0 || u.Status >= StatusAbandoned || gLoc[j].X < 0)
            continue;
        // The same hex and the adjacent ones count alike as distance 1.
        const int d = std::max<int>(HexDistance(x, y, gLoc[j].X, gLoc[j].Y), 1);
        if (d > 3)
            continue;
        // Suppression is 4 at distance 1, 1 at distance 2 and 0 at distance 3. Hard targets take
        // half, which leaves 2, 0 and 0.
        const int s = 3 - d + (d < 2 ? 2 : 0);
        if (IsSoftTarget(j)) {
            if (Random(99) > 33) {
                ApplySuppression(j, static_cast<std::int16_t>(s));
                // Soft targets lose men only within one hex; farther out they are at most
                // suppressed. Hard targets can be hit anywhere within the three hexes.
                if (d == 1) {
                    MarkHit(j);
                    InfantryDamage(j, 96, 48, 0, source);
                }
            }
        } else if (Random(99) > 66) {
            ApplySuppression(j, static_cast<std::int16_t>(s / 2));
            MarkHit(j);
            // The blast is the carrier's own ammunition, not whatever a cache slot holds.
            ResolveHit(j, kAmmoExplosion, 99, AmmoHE, source, -1);
        }
    }
}

const WeaponRecord& BlastWeapon()
{
    // The record is built on the first call and lives until the program ends, so the returned
    // reference stays valid. Fields not set here are zero.
    static const WeaponRecord blast = [] {
        WeaponRecord w{};
        w.WeaponClass = kBlastWeaponClass;
        w.Warhead = kBlastWarhead;
        w.Kill[AmmoHE] = kBlastWarhead;
        w.InUse = 1;
        return w;
    }();
    return blast;
}

namespace {
KRV_BATTLE_TABLE(DestroyInProgress);
} // namespace
