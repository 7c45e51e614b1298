/*
 * Updates one player's core force in place after a battle, on the global unit, leader and
 * formation tables. Units go first, then the leaders that share their indexes, then the side's
 * formations, whose commanders may rise in rank. The side's last result level drives the morale
 * and leader steps, and promotions are announced through the current display.
 */
#include "game/rules/campaign/pbem_force_update.h"

#include "game/core/numbers/random.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/shell/display.h"
#include "game/data/records/records_tables.h"
#include "game/rules/units/campaign_core_update.h"
#include "game/rules/units/unit_status.h"

namespace {

constexpr std::int16_t kNoUnit = 222;  // the report's unit: none, so it names the formation
constexpr std::int16_t kRankOfCommander = 6;
constexpr std::int16_t kTopRank = 10;

// Only codes 1 and 2 count; another value, such as 99, gives a promotion no help.
bool SpecialBattle() { return gSpecialBattle == 1 || gSpecialBattle == 2; }

bool IsCoreUnitOf(std::int16_t n, std::int16_t side)
{
    const UnitRecord& u = gUnit[n];
    return u.InUse && u.Side == side && u.CoreUnit;
}

void Announce(std::int16_t leader, std::int16_t formation, std::int16_t mode)
{
    CurrentDisplay().LeaderChange(leader, formation, kNoUnit, mode);
}

// The first rule of the promotion table that matches the formation's leader.
void Promote(std::int16_t f, bool first)
{
    const std::int16_t c = gForm[f].CommandUnit;
    if (c < 0 || c >= kMaxUnits) return;
    LeaderRecord& l = gLeader[c];
    const int r = l.Rank;
    // The ranks given by this branch and the next three cost no CampaignValue and need no roll.
    if (first && r < 5) {
        l.Rank = kRankOfCommander;
        Announce(c, f, 2);
    } else if (first && r < 6) {
        ++l.Rank;
        Announce(c, f, 1);
    } else if (r < 3) {
        l.Rank = kRankOfCommander;
        Announce(c, f, 2);
    } else if (r < 4) {
        ++l.Rank;
        Announce(c, f, 1);
    } else if (l.CampaignValue > 99 && r < kTopRank) {
        const int roll = Random(100) + Random(100);
        // Rank 4 needs a sum above 100, rank 7 one above 175; in a special battle the side's first
        // formation passes on any roll.
        if (roll > 25 * r || (first && SpecialBattle())) {
            l.CampaignValue = static_cast<std::uint8_t>(l.CampaignValue - 100);
            ++l.Rank;
            Announce(c, f, 1);
        } else {
            // A failed roll costs merit too: 140 falls to 70, below the 100 needed for another
            // try.
            l.CampaignValue = static_cast<std::uint8_t>(l.CampaignValue / 2);
        }
    } else if (r > kTopRank) {
        l.Rank = kTopRank;
    }
}

} // namespace

void UpdatePbemSideForce(std::int16_t side)
{
    CurrentDisplay().PrepareCoreUpdateScreen();
    const std::int16_t r = ScenarioState.LastResult[side == 1 ? 1 : 0];
    for (std::int16_t u = 0; u < kMaxUnits; ++u) {
        if (!IsCoreUnitOf(u, side)) continue;
        UpdateCoreMorale(gUnit[u], r, false);
        // Morale has already changed for these units; only experience and price are skipped.
        if (gUnit[u].Status >= StatusAbandoned) continue;
        RaiseCoreExperience(u);
        RecostCoreUnit(u);
    }
    // Leader i leads unit i: the side's core units' leaders, wherever their
    // nation byte points (taking nations 0 and 1 updated other leaders).
    for (std::int16_t l = 0; l < kMaxUnits; ++l)
        if (gLeader[l].Active && IsCoreUnitOf(l, side)) UpdateCoreLeader(l, r);
    const std::int16_t first = NextFormationOfSide(-1, side);
    for (std::int16_t f = 0; f < kWayFormations; ++f) {
        // Cleared for the other side's formations as well, and for the whole loop, while gForm is
        // read only below kMaxFormations.
        gFormCon[f] = 0;
        if (f < kMaxFormations && gForm[f].InUse && gForm[f].Side == side) Promote(f, f == first);
    }
    CurrentDisplay().RedrawCoreUpdateBackground();
}
