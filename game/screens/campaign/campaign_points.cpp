/*
 * Runs the purchases before a campaign battle and then generates its map. Both sides buy through
 * the same globals for points, spending and mines, so side 0's results must be stored before they
 * are reset for side 1.
 */
#include "game/screens/campaign/campaign_points.h"

#include "game/core/numbers/random.h"
#include "game/core/shell/busy_cursor.h"

#include "game/data/editor/map_generator_record.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/campaign/campaign_rules.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/map/map_sides.h"
#include "game/rules/setup/air_strikes.h"
#include "game/rules/setup/battle_locations.h"
#include "game/rules/setup/battle_preparation.h"

#include "game/view/toolkit/palette_cycle.h"

#include "game/screens/setup/purchase.h"

namespace {
constexpr std::uint8_t kCampEmail = 5;
constexpr int kPrefComputerPoints = 81;
constexpr std::int16_t kSupportPurchase = 2;
} // namespace

std::uint8_t CampaignBattlePoints(std::uint8_t skipComputer)
{
    // In this campaign side 1's formations and units are kept, and ComputerPurchase is skipped
    // below as well.
    if (gCampNum != kCampEmail) {
        RemovePlayerFormations(1);
        RemovePlayerUnitsFromMap(1);
    }
    StopPaletteCycling();
    CurrentSide = 0;
    UnitListScreen(1, FirstUnitOfSide(0), 0, 0, -1);
    gSpent = 0;
    CampaignBattle = kSupportPurchase;
    gAllowed = Side0CampaignPoints();
    gMineBuy = 0;
    const bool bought = PurchaseScreen(0);
    // Saved now because gMineBuy is cleared for side 1; afterwards it holds side 1's count, which
    // the caller may store.
    gMineBuy2[0] = gMineBuy;
    if (bought && !skipComputer) {
        gAllowed = ComputerCampaignPoints();
        gSpent = 0;
        // A non-zero preference replaces the calculated points instead of adding to them.
        if (gPref[kPrefComputerPoints] != 0) gAllowed = static_cast<std::uint16_t>(gPref[kPrefComputerPoints]);
        gMineBuy = 0;
        if (gCampNum != kCampEmail) ComputerPurchase(1);
    }
    return bought ? 1 : 0;
}

void BuildCampaignBattleMap(bool extraTurns)
{
    ScenarioRecord& s = ScenarioState;
    RollAirStrikes();
    ShowBusyCursor(true);
    if (extraTurns) s.GameLength = static_cast<std::uint8_t>(s.GameLength + ExtraBattleTurns(s.LocationId));
    TakeLocationGeneratorValues(s.LocationId);
    s.Wind = static_cast<std::uint8_t>(Random(6));
    DecideMapSides();
    StartMapGeneration();
    const std::int16_t* w = MapGeneratorOf(s.LocationId).Word;
    // The generator takes the first four words in the order 3, 1, 0, 2, so they cannot be passed
    // straight through.
    GenerateRandomMap(w[3], w[1], w[0], w[2], w[4], w[5], w[6], w[7]);
}
