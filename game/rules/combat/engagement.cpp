// The tests a fire order asks before it fires: soft or hard target, suitable
// ammunition, the range an HE weapon reaches, and the text test of weapon names.
#include <cctype>
#include <cstring>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/fire.h"
#include "game/rules/map/line_trace.h"
#include "game/rules/units/player_control_rules.h"
#include "game/rules/units/unit_status.h"

namespace {

bool SlotHas(const UnitRecord& u, int k, int kind)
{
    return u.Ammo[k][kind] > 0;
}

bool AnyPenetrator(const UnitRecord& u, int k)
{
    return SlotHas(u, k, AmmoAP) || SlotHas(u, k, AmmoSabot) || SlotHas(u, k, AmmoHEAT);
}

// Infantry and team targets that only shaped-charge or HEAT rounds could
// engage: whether the slot may fire at them, and the restraint that keeps
// such rounds for better targets.
bool FootTargetWithoutHe(std::int16_t f, std::int16_t t, std::int16_t k, const WeaponRecord& w, int d)
{
    const UnitRecord& F = gUnit[f];
    const UnitRecord& T = gUnit[t];
    // This is the target's class kind. Only kinds 3, 4 and 5 on foot can pass the ammunition test
    // below, and kind 3 is spared most of the restraint that follows.
    const int kind = UnitClassKind[T.UnitClass];
    bool yes = false;
    if (!T.IsVehicle && (kind == 3 || kind == 4 || kind == 5) && w.Kill[AmmoHE] > 0) {
        // More than 4 rounds must be left: a slot with 5 HEAT rounds may fire, one with 4 may not.
        // A slot holding any HEAT is judged on that alone, so 3 HEAT rounds refuse even beside
        // plenty of AP.
        if (SlotHas(F, k, AmmoHEAT)) yes = F.Ammo[k][AmmoHEAT] > 4;
        else if (SlotHas(F, k, AmmoAP) && w.Penetration[AmmoAP] == 222) yes = F.Ammo[k][AmmoAP] > 4;
    }
    if (!yes) return false;
    const bool atgm = IsAtgmClass(w.WeaponClass);
    if (SpottingPassActive) {
        if (d > 3 && kind != 3) return false;
        if (atgm && kind != 3 && Random(99) < 50) return false;
        return true;
    }
    // A side the computer does not play, and a target of kind 3, pass here without a draw.
    // Everything below restrains the computer only.
    if (!ComputerPlaysSide(F.Side) || (kind != 4 && kind != 5)) return true;
    const MapObjectRecord& o = gLoc[t];
    const bool onTable = o.X >= 0 && o.Y >= 0 && o.X < kMapColumns && o.Y < kMapRows;
    // An object off the table must not index gBlock, so its hex counts as having no terrain flags.
    const std::int32_t flags = onTable ? gBlock[HexIndex(o.X, o.Y)].TerrainFlags : 0;
    // Against a target dug in or in flagged terrain the steps override each other in order. An
    // anti-tank missile loses its yes and regains it only by a draw under 11 hexes, so at 12 it
    // holds fire. At 3 hexes or less the last test allows fire whatever was drawn.
    if (T.DugIn || (flags & (0x10 | 0x20))) {
        if (d > 15 && Random(99) < 80) yes = false;
        if (yes && d > 25 && Random(99) < 50) yes = false;
        if (yes && atgm) {
            yes = false;
            if (d < 11 && RandomBelow(99) > 85) yes = true;
        }
        if (d <= 3) yes = true;
        return yes;
    }
    if (atgm) return false;
    return Random(99) >= (d > 5 ? 66 : 33);
}

} // namespace

// Both texts are cut to 119 characters, and the zeroed buffers keep the copies terminated. A match
// lying beyond that in the text is not found; an empty part matches any text, a null one none.
bool ContainsNoCase(const char* text, const char* part)
{
    if (!text || !part) return false;
    char a[120] = {};
    char b[120] = {};
    std::strncpy(a, text, sizeof a - 1);
    std::strncpy(b, part, sizeof b - 1);
    // Through unsigned char, because tolower is undefined for negative character values.
    for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::strstr(a, b) != nullptr;
}

// The number t is either a unit or an order code, so the codes must be tested before t may index a
// unit. Only ammunition and target type count here: range, sight and knocked-out weapons are left
// to the caller, as in WeaponRangeCheck.
bool CanEngageTarget(std::int16_t f, std::int16_t t, std::int16_t k)
{
    if (f < 0 || f >= kMaxUnits || k < 0 || k > 3) return false;
    const UnitRecord& F = gUnit[f];
    const std::int16_t wi = F.WeaponSlot[k];
    const bool hasWeapon = wi >= 0 && wi < kWeaponSlots;
    if (t == kTargetFireSmoke) return F.SmokeAmmo > 0;
    if (t == kTargetLaySmoke && F.SmokeAmmo > 0) return k == 0 || (hasWeapon && WeaponCache[wi].Warhead > 3);
    if (((t == kTargetBombardHex || t == kTargetAreaFire) && SlotHas(F, k, AmmoHE)) ||
        (t == kTargetClusterHex && SlotHas(F, k, AmmoAP)))
        return true;
    if (t >= 1000 || t < 0) return SlotHas(F, k, AmmoHE);
    if (t >= UnitCount) return false;
    // A hard target needs no weapon record: HE or any penetrating round will do.
    if (!IsSoftTarget(t)) return SlotHas(F, k, AmmoHE) || AnyPenetrator(F, k);
    if (SlotHas(F, k, AmmoHE)) return true;
    if (!hasWeapon) return false;
    const MapObjectRecord& a = gLoc[f];
    const MapObjectRecord& b = gLoc[t];
    const int d = HexDistance(a.X, a.Y, b.X, b.Y);
    if (FootTargetWithoutHe(f, t, k, WeaponCache[wi], d)) return true;
    const UnitRecord& T = gUnit[t];
    const bool vehicleNotAir = T.IsVehicle && T.MoveClass != 7;
    // What remains is a soft target and a slot without HE. Penetrating rounds may still be used on
    // vehicles outside move class 7 and on helicopters.
    return (vehicleNotAir || HelicopterClasses(T.UnitClass)) && AnyPenetrator(F, k);
}

// A negative target is a map column with its sign turned, and y is then the row: -12 with y 5
// means hex 12,5. Returns the distance, 0 in the same hex, or 999 when the shot is impossible.
std::int16_t WeaponRangeCheck(std::int16_t unit, std::int16_t target, std::int16_t y)
{
    if (unit < 0 || unit >= kMaxUnits) return 999;
    std::int16_t tx = 0, ty = 0, tz = 0;
    if (target >= 0) {
        if (target >= kMaxUnits) return 999;
        tx = gLoc[target].X;
        ty = gLoc[target].Y;
        tz = UnitElevation(target);
    } else {
        tx = static_cast<std::int16_t>(-target);
        ty = y;
        if (tx < 0 || ty < 0 || tx >= kMapColumns || ty >= kMapRows) return 999;
        tz = static_cast<std::int16_t>(gBlock[HexIndex(tx, ty)].Level + 3);
    }
    const MapObjectRecord& o = gLoc[unit];
    const std::int16_t d = HexDistanceInt(o.X, o.Y, tx, ty);
    if (d <= 0) return 0;
    // Stays -1 when no slot qualifies, so the range test below then fails at every distance.
    int reach = -1;
    const UnitRecord& u = gUnit[unit];
    for (std::int16_t k = 0; k < 4; ++k) {
        const std::int16_t w = u.WeaponSlot[k];
        if (w < 0 || w >= kWeaponSlots || !u.WeaponActive[k] || u.WeaponKnockedOut[k]) continue;
        // The area fire code is asked even when the target is a unit, so only slots with HE rounds
        // add to the reach.
        if (!CanEngageTarget(unit, kTargetAreaFire, k)) continue;
        if (WeaponCache[w].Range > reach) reach = WeaponCache[w].Range;
    }
    if (d > reach) return 999;
    const std::int16_t sight = LineOfSightBothWays(o.X, o.Y, tx, ty, UnitElevation(unit), tz, 199, 0);
    return sight < 0 ? 999 : d;
}
