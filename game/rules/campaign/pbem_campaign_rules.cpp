#include "game/rules/campaign/pbem_campaign_rules.h"

#include <algorithm>

#include "game/data/records/records_tables.h"

#include "game/rules/campaign/campaign_rules.h"

namespace {

constexpr std::uint32_t kMissionFactor[4] = {25, 20, 5, 4};  // tenths: Assault, Advance, Delay, Defend
constexpr std::uint8_t kAdvance = 1;
constexpr std::uint32_t kLeastPoints = 100;
constexpr std::uint32_t kMostPoints = 65000;

ScenarioRecord& S() { return ScenarioState; }

// The counter of a side's level (the record is packed: reached by name).
void Count(int side, int level)
{
    switch (level) {
    case -2: ++S().DecisiveDefeats[side]; break;
    case -1: ++S().MarginalDefeats[side]; break;
    case 0: ++S().Draws[side]; break;
    case 1: ++S().MarginalVictories[side]; break;
    case 2: ++S().DecisiveVictories[side]; break;
    default: break;
    }
}

} // namespace

std::uint16_t PbemPlayer2Points(std::uint32_t c0, std::uint32_t c1, std::uint8_t mission0, std::uint8_t mission1)
{
    // Worked in 64 bits and capped: stored in 16 bits, 2.5 times a force of
    // 26,215 or more wrapped round to a small number.
    const std::uint64_t target =
        mission0 == kAdvance && mission1 == kAdvance ? c0 : std::uint64_t{kMissionFactor[mission1 & 3]} * c0 / 10;
    if (target < c1) return static_cast<std::uint16_t>(kLeastPoints);
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(target - c1, kMostPoints));
}

void CountPbemResult(std::int16_t count)
{
    if (count == 0) return;
    const int level = S().LastResult[0];
    if (level < -2 || level > 2) return;
    Count(0, level);
    Count(1, -level);
}

std::uint16_t PbemCampaignScore(std::int16_t side)
{
    // Scored as the campaign summary scores: a summary of 1 to 5 points a
    // battle disagreed with every other campaign screen.
    return static_cast<std::uint16_t>(CampaignResultScore(side));
}

const char* ResultLevelText(std::int32_t level)
{
    static const char* const kTexts[5] = {"decisive defeat", "marginal defeat", "draw", "marginal victory",
                                          "decisive victory"};
    return level >= -2 && level <= 2 ? kTexts[level + 2] : nullptr;
}

const char* PbemCampaignVerdict(std::uint16_t player1, std::uint16_t player2)
{
    if (player1 < player2) return "- Player 2 Wins!";
    if (player1 == player2) return "- A draw";
    return "- Player 1 Wins!";
}

void ClearResultCounters()
{
    for (int side = 0; side < 2; ++side)
        S().DecisiveDefeats[side] = S().MarginalDefeats[side] = S().Draws[side] = S().MarginalVictories[side] =
            S().DecisiveVictories[side] = 0;
}
