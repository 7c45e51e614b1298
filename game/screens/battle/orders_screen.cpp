#include "game/screens/battle/orders_screen.h"

#include "game/combat/rules/reinforcements.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/records_tables.h"
#include "game/rules/state/battle_state.h"
#include "game/shell/core/state_resets.h"

std::int16_t ForcedBattleResult = 0;
std::uint8_t LeaveTurnMenuFlag = 0;
std::uint8_t MidTurnSaveFlag = 0;
std::uint8_t PlayerEndedGameFlag = 0;

namespace {
const battle_reset::Registrar kReset([] {
    ForcedBattleResult = 0;
    LeaveTurnMenuFlag = MidTurnSaveFlag = PlayerEndedGameFlag = 0;
});
} // namespace

// not yet built: the orders screen. Returns as if the player left the game at
// once: the turn is not ended, and without passwords the game is over.
void OrdersPhaseScreen(std::int16_t side)
{
    StartRecording(side);  // each side's turn is recorded from a full snapshot for the other to watch
    ArriveReinforcements(side);
    OrdersEnded = 0;
    ScenarioState.BattlePhase = side == 0 ? PhaseSide0Turn : PhaseSide1Turn;
    if (gEmail.Password[0][0] == '\0' && gEmail.Password[1][0] == '\0') ScenarioState.Turn = kTurnGameEnded;
}
