// The global battle tables. They exist for the whole run, start zeroed, and
// every subsystem reads and writes them by slot number. Most are saved whole
// as chunks of the same name.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

extern UnitRecord gUnit[kMaxUnits];
extern LeaderRecord gLeader[kMaxUnits];
extern FormationRecord gForm[kMaxFormations];
extern MapObjectRecord gLoc[kMapObjects];
extern HexCell gBlock[kHexes];
extern HexEdgeRecord gEdge[kHexes];

// The spotting matrix: row a, column b is 1 when unit a sees unit b (chunk gLosList).
using LosMatrix = std::uint8_t[kMaxUnits][kMaxUnits];
extern LosMatrix gLosList;

// Per-hex planes, index HexIndex(x, y).
extern std::int16_t gTerrain[kHexes];
extern std::int16_t gRiver[kHexes];    // overlay pictures; -1 none
extern std::int16_t gRoad[kHexes];
extern std::int16_t gPaved[kHexes];
extern std::int16_t gField[kHexes];
extern std::int16_t gSmoke[kHexes];
extern std::int16_t gTerId[kHexes];
extern std::uint8_t gMine[kHexes];
extern std::uint8_t gWire[kHexes];
extern std::uint8_t gDragon[kHexes];
extern std::uint8_t gMineDetect[kHexes];

// Map texts shown on hexes (HexCell::MapTextIndex); entry 0 is never given out.
extern char gMapText[kMapTexts][kMapTextLength];

// The map's used size (chunks gMaxX, gMaxY): at most kMapColumns x kMapRows.
extern std::int32_t MapWidth;
extern std::int32_t MapHeight;

extern ScenarioRecord ScenarioState;
extern EmailRecord gEmail;

// One more than the highest in-use unit slot (not saved; RecountUnits).
extern std::int16_t UnitCount;

// Points allowed and spent of the purchase under way.
extern std::uint16_t gAllowed;
extern std::uint16_t gSpent;
// Per side: the computer deploys / buys that side.
extern std::uint8_t gCompDeploy[2];
extern std::uint8_t gCompBuy[2];
// Ten priority targets a side, side 0 first.
extern PriorityTargetRecord gPri[2][kPriorityTargetsPerSide];

// 1 where the computer plays the side (not saved by itself).
extern std::uint8_t ComputerSide[2];
// 0 computer plays side 0, 1 computer plays side 1, 2 two humans, 3 computer plays both.
extern std::int16_t ControlMode;
// 1 in a campaign battle (chunk gCamp).
extern std::int16_t CampaignBattle;
// 1 on a river-crossing map.
extern std::uint8_t gWideRiver;
