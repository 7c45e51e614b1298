#include "game/data/battle/bombard_state.h"

#include <cstring>

#include "game/core/shell/state_resets.h"

std::uint8_t BombardMissionList[kMaxUnits];
std::uint8_t SmokeMissionList[kMaxUnits];
std::uint8_t ClusterMissionList[kMaxUnits];
std::int16_t AirEntryZone = 2;
std::int16_t AirExitZone = 6;
std::int16_t AirArrivalTurn = 1;
std::int16_t BombardmentTurn = 0;

void ResetMissionTurns()
{
    AirArrivalTurn = 1;
    BombardmentTurn = 0;
}

namespace {
// The lists are rebuilt before each use; the reset only keeps a test from
// seeing the lists of the one before.
const battle_reset::Registrar kReset([] {
    std::memset(BombardMissionList, 0, sizeof BombardMissionList);
    std::memset(SmokeMissionList, 0, sizeof SmokeMissionList);
    std::memset(ClusterMissionList, 0, sizeof ClusterMissionList);
});
} // namespace

namespace {
KRV_BATTLE_TABLE(AirEntryZone);
KRV_BATTLE_TABLE(AirExitZone);
KRV_BATTLE_TABLE(AirArrivalTurn);
KRV_BATTLE_TABLE(BombardmentTurn);
} // namespace
