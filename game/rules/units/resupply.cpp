/*
 * Refills the ammunition of a side's units from its carriers. For each usable carrier
 * ResupplyFromAmmoCarriers works out a kind, a budget and a reach, then walks the units in table
 * order and lets Refill draw on that one budget until it is gone. Lower-numbered units are
 * therefore served first. The budget lives only for the call, so a carrier starts with a full one
 * next time.
 */
#include "game/rules/units/resupply.h"

#include "game/core/hex/hexgeom.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

namespace {

constexpr std::uint8_t kClusterClass = 14;

enum class CarrierKind { Small, Normal, Large };

struct Supply {
    CarrierKind kind = CarrierKind::Normal;
    std::int16_t budget = 40;
    std::int16_t reach = 1;
};

const UnitTypeRecord* TypeOf(const UnitRecord& u)
{
    return u.TypeSlot >= 0 && u.TypeSlot < kUnitTypeSlots ? &UnitTypeCache[u.TypeSlot] : nullptr;
}

Supply SupplyOf(const UnitRecord& c)
{
    const UnitTypeRecord* t = TypeOf(c);
    if (t && t->Crew == 1 && t->Speed == 0 && c.LoadCost == 0) return {CarrierKind::Small, 20, 1};
    if (t && t->Crew > 5 && t->Speed == 0 && c.LoadCost > 49) return {CarrierKind::Large, 60, 2};
    return {};
}

bool Carrier(const UnitRecord& c, std::int16_t side)
{
    return c.InUse && c.Side == side && c.Status == 0 && c.UnitClass == kAmmoCarrierClass && c.Carrier == -1 &&
           c.MoveCount < 3;
}

// Types 0 and 1 have a capacity for each weapon; types 2 and 3 exist for weapon 0 alone, and 0
// makes Refill skip the rest.
std::int16_t FullRounds(const UnitTypeRecord& t, int k, int l)
{
    if (l < 2) return t.Rounds[k][l];
    if (k != 0) return 0;
    return l == 2 ? t.SabotRounds : t.HeatRounds;
}

std::int16_t RoundCost(const WeaponRecord& w)
{
    // Truncated, not rounded: a warhead of 13 gives 11.7 and so 11. The last line keeps the result
    // at 1 or more, since RoundsGiven divides by it.
    auto cost = static_cast<std::int16_t>(0.9 * w.Warhead);
    if (w.WeaponClass == kClusterClass && cost < 10) cost = 10;
    return cost < 1 ? std::int16_t{1} : cost;
}

// A normal carrier with 40 gives 3 rounds at cost 12, and 10 + 1 at cost 4. With only 5 left it
// still gives 1 round at cost 12, while a small carrier gives none above cost 5. A large one with
// 60 gives 6 at cost 10, halved to 3 at distance 2.
std::int16_t RoundsGiven(const Supply& s, std::int16_t cost, std::int16_t distance)
{
    std::int16_t n = 0;
    if (s.budget >= cost)
        n = static_cast<std::int16_t>(s.budget / cost);
    else if (s.kind != CarrierKind::Small)
        n = 1;
    if (s.kind == CarrierKind::Small && cost > 5) return 0;
    if (s.kind != CarrierKind::Small && cost < 5) ++n;
    if (s.kind == CarrierKind::Large && distance == 2) n = static_cast<std::int16_t>(n / 2);
    return n;
}

void Refill(UnitRecord& r, Supply& s, std::int16_t distance)
{
    const UnitTypeRecord* t = TypeOf(r);
    if (!t) return;
    for (int k = 0; k < 4; ++k) {
        const std::int16_t w = r.WeaponSlot[k];
        if (r.WeaponKnockedOut[k] || w < 0 || w >= kWeaponSlots) continue;
        for (int l = 0; l < 4; ++l) {
            const std::int16_t full = FullRounds(*t, k, l);
            if (full == 0 || r.Ammo[k][l] >= full || s.budget == 0) continue;
            std::int16_t n = RoundsGiven(s, RoundCost(WeaponCache[w]), distance);
            const auto missing = static_cast<std::int16_t>(full - r.Ammo[k][l]);
            if (n > missing) n = missing;
            r.Ammo[k][l] = static_cast<std::uint8_t>(r.Ammo[k][l] + n);
            // Every round costs the budget something, or a carrier of
            // warhead-0 rounds would refill without end.
            const std::int16_t price = WeaponCache[w].Warhead > 0 ? WeaponCache[w].Warhead : 1;
            // The charge uses the full warhead, not the reduced cost that set the number of
            // rounds, so it can exceed the budget: warhead 11 costs 9, gives 4 rounds from 40 and
            // charges 44, which is held at 0.
            const std::int32_t left = s.budget - n * price;
            s.budget = static_cast<std::int16_t>(left < 0 ? 0 : left);
        }
    }
}

}  // namespace

void ResupplyFromAmmoCarriers(std::int16_t side)
{
    for (std::int16_t c = 0; c < UnitCount; ++c) {
        const UnitRecord& carrier = gUnit[c];
        // A carrier with a negative X has no hex to measure from and is passed over, as are such
        // receivers below.
        if (!Carrier(carrier, side) || gLoc[c].X < 0) continue;
        Supply s = SupplyOf(carrier);
        for (std::int16_t i = 0; i < UnitCount && s.budget > 0; ++i) {
            UnitRecord& r = gUnit[i];
            if (!r.InUse || r.Side != side || r.Status != 0 || r.MoveCount >= 3 || r.Altitude >= 1) continue;
            if (gLoc[i].X < 0) continue;
            const std::int16_t d = HexDistance(gLoc[c].X, gLoc[c].Y, gLoc[i].X, gLoc[i].Y);
            if (d <= s.reach) Refill(r, s, d);
        }
    }
}
