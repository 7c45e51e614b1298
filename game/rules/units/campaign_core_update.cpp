/*
 * Turns a finished battle into lasting changes for side 0's core units and for the active leaders.
 * UpdateCampaignCoreUnits counts the result, then takes each core unit through morale, experience
 * and cost, then each leader through ratings and merit, and promotes formation commanders last.
 * The pools in gUnitExp and gLeadExp work like purses: rolls are added, points are bought at a
 * price that rises with the rating, and what is left normally stays for the next update. Leaders
 * share their index with units, so one number addresses both tables.
 */
#include "game/rules/units/campaign_core_update.h"

#include <algorithm>

#include "game/data/shell/display.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/core/numbers/random.h"
#include "game/rules/units/unit_costs.h"

namespace {

constexpr int kTopRating = 140;

std::int16_t TwoRolls(std::int16_t n) { return static_cast<std::int16_t>(Random(n) + Random(n)); }

std::uint16_t Added(std::uint16_t gain, std::int32_t more)
{
    // The sum is made in 32 bits and held at the top of the pool: 65500 + 100 stays 65535, where a
    // 16-bit sum would wrap to 64.
    return static_cast<std::uint16_t>(std::min<std::int32_t>(gain + more, 65535));
}

bool SpecialBattle() { return gSpecialBattle == 1 || gSpecialBattle == 2; }

// The player's counter of the outcome, or nothing for an outcome out of range.
// (The record is packed: its counters are reached by name, not through pointers.)
void CountResult(std::int16_t r)
{
    ScenarioRecord& s = ScenarioState;
    switch (r) {
    case -2: ++s.DecisiveDefeats[0]; break;
    case -1: ++s.MarginalDefeats[0]; break;
    case 0: ++s.Draws[0]; break;
    case 1: ++s.MarginalVictories[0]; break;
    case 2: ++s.DecisiveVictories[0]; break;
    default: break;
    }
}

std::int16_t Casualties(std::int32_t damage)
{
    // The cap keeps the cast in range; a damage of 32767 plus 1 would otherwise turn negative.
    return Random(static_cast<std::int16_t>(std::min<std::int32_t>(damage + 1, 32767)));
}

}  // namespace

// The order of the limits decides the result. With morale 60, experience 80, r 2 and a roll of 3,
// m is 5, then 65; the elite floor lifts it to 70, and the experience limits of 56 and 100 leave
// it there.
void UpdateCoreMorale(UnitRecord& u, std::int16_t r, bool eliteFloor)
{
    std::int32_t m = Random(5) + r;
    if (u.Damage > u.Strength) m -= Casualties(u.Damage);
    // A unit with Strength 0 and Damage 3 passes both tests and loses two separate rolls.
    if (u.Strength == 0) m -= Casualties(u.Damage);
    // Applied while m is still the change alone, so morale of 80 or more rises by at most 2 a
    // battle but can fall freely.
    if (u.Morale >= 80 && m > 2) m = 2;
    m += u.Morale;
    if (eliteFloor && m < 70 && u.CoreId >= 5) m = 70;
    m = std::max<std::int32_t>(m, u.Experience * 7 / 10);
    // Coming after the elite floor, this cap wins over it: a unit with experience 30 ends at 50 at
    // most, even if the floor gave it 70.
    m = std::min<std::int32_t>(m, u.Experience + 20);
    u.Morale = static_cast<std::uint8_t>(std::clamp<std::int32_t>(m, 25, 95));
}

// Each point costs the current experience. A pool of 250 at experience 80 pays 80, 81 and 82,
// which leaves 7 and an experience of 83.
void RaiseCoreExperience(std::int16_t n)
{
    UnitRecord& u = gUnit[n];
    std::uint16_t& bank = gUnitExp[n];
    bank = Added(bank, TwoRolls(100));
    if (SpecialBattle()) bank = Added(bank, TwoRolls(150));
    // Fixed before the loop: a unit that starts at 88 pays the single price even after passing 90,
    // while one that starts at 90 pays 180 for its next point.
    const int f = u.Experience >= 90 ? 2 : 1;
    // Limits the points gained in one update. From experience 50 the limit starts at 11, but the
    // tenth step reaches 60, where it is 10; the pool is then emptied, which ends the loop and
    // forfeits the rest.
    int steps = 0;
    while (bank >= u.Experience * f && u.Experience < kTopRating) {
        bank = static_cast<std::uint16_t>(bank - u.Experience * f);
        ++u.Experience;
        ++steps;
        // "Reaches": the limit falls as experience grows, so the count can step past it.
        if (steps >= 16 - u.Experience / 10) bank = 0;
        // Tested at each step, so a rise from 48 to 52 still reports 50.
        if (u.Experience == 50 || u.Experience == 80 || u.Experience == 100) CurrentDisplay().UnitImproved(n);
    }
}

void RecostCoreUnit(std::int16_t n)
{
    UnitRecord& u = gUnit[n];
    const std::int16_t slot = LoadUnitTypeRecord(n, -1, -1);
    // A type that cannot be read leaves the cost as it was.
    if (slot < 0 || slot >= kUnitTypeSlots) return;
    const std::int16_t cost = UnitTypeCache[slot].Cost;  // by value: the record is packed
    // A negative cost must become 0 here, as the unsigned cast would make -1 a price of 65535.
    const std::uint16_t base = static_cast<std::uint16_t>(std::max<std::int16_t>(cost, 0));
    u.Cost = ScaleCostByQuality(u.Morale, u.Experience, base);
}

namespace {

void UpdateCoreUnit(std::int16_t n, std::int16_t r)
{
    UnitRecord& u = gUnit[n];
    // Morale comes before the Status test, so units out of play still have theirs changed.
    UpdateCoreMorale(u, r, true);
    // Units out of play keep their experience and cost.
    if (u.Status >= StatusAbandoned) return;
    RaiseCoreExperience(n);
    // Last, because the price is worked out from the morale and experience just set.
    RecostCoreUnit(n);
}

// Spends a gain on a rating, one point at a time, each costing the rating's value.
void Spend(std::uint16_t& gain, std::uint8_t& rating)
{
    // A gain of 130 on a rating of 60 pays 60 and 61, leaving 9 and a rating of 62. A rating of 0
    // rises to 1 for nothing.
    while (gain >= rating && rating < kTopRating) {
        gain = static_cast<std::uint16_t>(gain - rating);
        ++rating;
    }
}

}  // namespace

// Pool 0 feeds Rally and pools 1 to 3 feed the three Command ratings, each spent as soon as its
// rolls are added.
void UpdateCoreLeader(std::int16_t n, std::int16_t r)
{
    LeaderRecord& l = gLeader[n];
    std::uint16_t* gains = gLeadExp[n];
    gains[0] = Added(gains[0], TwoRolls(100));
    if (SpecialBattle()) gains[0] = Added(gains[0], TwoRolls(150));
    Spend(gains[0], l.Rally);
    for (int k = 0; k < 3; ++k) {
        gains[1 + k] = Added(gains[1 + k], TwoRolls(100));
        if (SpecialBattle()) gains[1 + k] = Added(gains[1 + k], TwoRolls(100));
        Spend(gains[1 + k], l.Command[k]);
    }
    // The sign of r turns the roll into gain or loss: a roll of 7 gives 14 after a decisive
    // victory (2) and takes 14 after a decisive defeat (-2).
    std::int32_t v = r == 0 ? Random(10) - 6 : Random(10) * r;
    v += l.CampaignValue;
    if (Random(400) < l.Kills) v += 5;
    // Held as a signed sum first, so a loss stops at 0 instead of wrapping in the byte. The top of
    // 110 leaves at most 10 after a promotion spends 100.
    l.CampaignValue = static_cast<std::uint8_t>(std::clamp<std::int32_t>(v, 0, 110));
}

namespace {

void AnnounceChange(std::int16_t leader, std::int16_t formation, std::int16_t mode)
{
    CurrentDisplay().LeaderChange(leader, formation, leader, mode);
}

void Promote(std::int16_t f, std::int16_t first)
{
    const std::int16_t c = gForm[f].CommandUnit;
    if (c < 0 || c >= kMaxUnits) return;
    LeaderRecord& l = gLeader[c];
    const int rank = l.Rank;
    const bool isFirst = f == first;
    // The first formation's commander goes straight to rank 6 from any rank below 5; from 5 he
    // gets there through the next branch. Neither step costs merit.
    if (isFirst && rank < 5) {
        l.Rank = 6;
        AnnounceChange(c, f, 2);
    } else if ((isFirst && rank < 6) || rank < 4) {
        // A commander below rank 3 rises one rank like any other junior one,
        // rather than jumping to the rank of the first formation's commander.
        ++l.Rank;
        AnnounceChange(c, f, 1);
    } else if (l.CampaignValue > 99 && rank < 10) {
        // The higher the rank, the harder the roll: rank 4 needs a total above 100, rank 6 one
        // above 150.
        const bool roll = TwoRolls(100) > rank * 25;
        if (roll || (isFirst && SpecialBattle())) {
            l.CampaignValue = static_cast<std::uint8_t>(l.CampaignValue - 100);
            ++l.Rank;
            AnnounceChange(c, f, 1);
        } else {
            // A failed try costs half the merit: 104 drops to 52, so he must earn his way back to
            // 100.
            l.CampaignValue = static_cast<std::uint8_t>(l.CampaignValue / 2);
        }
    } else if (rank > 10) {
        l.Rank = 10;
    }
}

void PromoteCommanders()
{
    const std::int16_t first = NextFormationOfSide(-1, 0);
    // The loop runs over the kWayFormations entries of gFormCon, so gForm needs its own bound
    // check before it is read.
    for (int f = 0; f < kWayFormations; ++f) {
        gFormCon[f] = 0;
        if (f < kMaxFormations && gForm[f].InUse && gForm[f].Side == 0) Promote(static_cast<std::int16_t>(f), first);
    }
}

}  // namespace

void UpdateCampaignCoreUnits()
{
    CurrentDisplay().PrepareCoreUpdateScreen();
    const std::int16_t r = ScenarioState.LastResult[0];
    CountResult(r);
    for (std::int16_t n = 0; n < kMaxUnits; ++n) {
        const UnitRecord& u = gUnit[n];
        if (u.InUse && u.Side == 0 && u.CoreUnit) UpdateCoreUnit(n, r);
    }
    for (std::int16_t n = 0; n < kMaxUnits; ++n)
        if (gLeader[n].Active) UpdateCoreLeader(n, r);
    // After the leaders, so merit that reached 100 in this update can already buy a promotion.
    PromoteCommanders();
    CurrentDisplay().RedrawCoreUpdateBackground();
}
