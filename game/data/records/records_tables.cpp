/*
 * Defines the storage behind the global battle tables: units, leaders, formations, map objects,
 * the per-hex planes and the scenario state. All of it has static storage and a fixed size, so
 * nothing is allocated or freed.
 */
#include "game/data/records/records_tables.h"

#include "game/core/shell/state_resets.h"

UnitRecord gUnit[kMaxUnits];
LeaderRecord gLeader[kMaxUnits];
FormationRecord gForm[kMaxFormations];
MapObjectRecord gLoc[kMapObjects];
HexCell gBlock[kHexes];
HexEdgeRecord gEdge[kHexes];

std::int16_t gTerrain[kHexes];
// Static storage starts this at 0, not at the -1 that means no overlay, so an empty plane has to
// be filled explicitly.
std::int16_t gRiver[kHexes];
std::int16_t gRoad[kHexes];
std::int16_t gPaved[kHexes];
std::int16_t gField[kHexes];
std::int16_t gSmoke[kHexes];
std::int16_t gTerId[kHexes];
std::uint8_t gMine[kHexes];
std::uint8_t gWire[kHexes];
std::uint8_t gDragon[kHexes];
std::uint8_t gMineDetect[kHexes];

char gMapText[kMapTexts][kMapTextLength];

std::int32_t MapWidth;
std::int32_t MapHeight;

LosMatrix gLosList;

ScenarioRecord ScenarioState;
EmailRecord gEmail;

std::int16_t UnitCount;

std::uint16_t gAllowed;
std::uint16_t gSpent;
std::uint8_t gCompDeploy[2];
std::uint8_t gCompBuy[2];
PriorityTargetRecord gPri[2][kPriorityTargetsPerSide];

std::uint8_t ComputerSide[2];
std::int16_t ControlMode;
std::int16_t CampaignBattle;
std::uint8_t gWideRiver;

namespace {
KRV_BATTLE_TABLE(ComputerSide);
KRV_BATTLE_TABLE(ControlMode);
KRV_BATTLE_TABLE(UnitCount);
} // namespace
