/*
 * Banks the experience that fighting earns, for units in gUnitExp and for leaders in gLeadExp.
 * Shots and hits enter through two fixed scales, kills through AwardCombatExperience, which weighs
 * the victim's cost against the killer's experience. The two tables behave differently: Bank adds
 * to a unit's pool and stops at 65535, while LeaderExperienceGain replaces the leader's four
 * entries at each call.
 */
#include "game/rules/units/combat_effects.h"

#include <algorithm>

#include "game/core/numbers/random.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/units/unit_status.h"

namespace {

// Every unit and leader slot has its pools.
constexpr int kGainEntries = kExperiencePools;

void Bank(std::int16_t unit, std::int32_t amount)
{
    if (unit < 0 || unit >= kGainEntries) return;
    gUnitExp[unit] = static_cast<std::uint16_t>(std::min<std::int32_t>(gUnitExp[unit] + amount, 65535));
}

// The result is an index into the three Command gains; units of other kinds, and numbers outside
// the table, train rating 0.
int TrainedRating(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return 0;
    const std::uint8_t kind = UnitClassKind[gUnit[unit].UnitClass];
    if (kind == KindGun) return 1;
    if (kind == KindArmoured || kind == KindCarrier) return 2;
    return 0;
}

void Experience(std::int16_t unit, std::int16_t young, std::int16_t seasoned, std::int16_t veteran)
{
    if (!IsBattleUnit(unit)) return;
    const std::uint8_t e = gUnit[unit].Experience;
    // The more experienced the unit, the less it learns: on the scale 5, 2, 1 a unit at 80 banks
    // 2.
    const std::int16_t b = e < 75 ? young : (e < 100 ? seasoned : veteran);
    Bank(unit, b);
    LeaderExperienceGain(gUnit[unit].LeaderLink, static_cast<std::uint8_t>(b), unit);
}

bool HasLeader(const UnitRecord& u) { return u.LeaderLink >= 0 && u.LeaderLink < kMaxUnits; }

}  // namespace

void LeaderExperienceGain(std::int16_t leader, std::uint8_t amount, std::int16_t unit)
{
    if (!IsBattleUnit(leader) || leader >= kGainEntries) return;
    const int trained = TrainedRating(unit);
    std::uint16_t* gains = gLeadExp[leader];
    gains[0] = static_cast<std::uint16_t>(Random(amount));
    for (int k = 0; k < 3; ++k) {
        const std::int16_t roll = Random(amount);
        // Each rating has its own roll, and those not trained get half. When a gun acts, a roll of
        // 9 puts 9 in gains[2], but the same roll puts 4 in gains[1] or gains[3].
        gains[1 + k] = static_cast<std::uint16_t>(k == trained ? roll : roll / 2);
    }
}

void AddUnitExperience(std::int16_t unit) { Experience(unit, 5, 2, 1); }

void AddKillExperience(std::int16_t unit) { Experience(unit, 2, 1, 0); }

void AwardCombatExperience(std::int16_t killer, std::int16_t victim)
{
    // A kill by no one (-1) or by a number outside the table credits nobody.
    if (!IsBattleUnit(killer) || !IsBattleUnit(victim)) return;
    const UnitRecord& v = gUnit[victim];
    std::int32_t a = 0;
    if (v.TypeSlot >= 0 && v.TypeSlot < kUnitTypeSlots) a = std::clamp<std::int32_t>(UnitTypeCache[v.TypeSlot].Cost, 0, 10);
    UnitRecord& k = gUnit[killer];
    // With a capped at 10, d is at most 200: a killer at 70 gets that for a victim costing 10 or
    // more, one at 90 gets 60.
    const std::int32_t c = k.Experience <= 70 ? 20 : (k.Experience < 90 ? 10 : (k.Experience < 125 ? 6 : 3));
    const std::int32_t d = a * c;
    // A killer without a leader has no leader to train or to credit the kill to.
    const bool led = HasLeader(k);
    // The amount is a byte: twice a large kill is held at its top rather than wrapping round.
    if (led) LeaderExperienceGain(killer, static_cast<std::uint8_t>(std::min<std::int32_t>(2 * d, 255)), killer);
    Bank(killer, Random(static_cast<std::int16_t>(d)) + Random(static_cast<std::int16_t>(d)));
    const std::int16_t f = k.Formation;
    if (f >= 0 && f < kMaxFormations)
        LeaderExperienceGain(gForm[f].CommandUnit, static_cast<std::uint8_t>(d / 2), killer);
    // The count stops at 50000 and so cannot wrap.
    if (led && gLeader[k.LeaderLink].Kills < 50000) ++gLeader[k.LeaderLink].Kills;
    if (k.Suppression > 0) ApplySuppression(killer, -1);
}
