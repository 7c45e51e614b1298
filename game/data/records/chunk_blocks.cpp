/*
 * Gives the saved blocks their storage; as globals they start zeroed, except for the mark at the
 * head of the extra block.
 */
#include "game/data/records/chunk_blocks.h"

std::uint16_t gMineBuy2[2];
std::uint16_t gMineBuy;
std::uint8_t gBeach;
std::int16_t gWay[kWayFormations][kWayPoints][2];
std::uint8_t gFormCon[kWayFormations];
std::uint8_t gCampNum;
std::int16_t gMech;
std::uint8_t gNameUsed[9900];
std::uint16_t gLeadExp[kExperiencePools][4];
std::uint16_t gUnitExp[kExperiencePools];
std::int32_t gMoney;
std::int16_t gSpecialBattle;
char gMapName[100];
char gScenName[100];
std::int16_t gScenNotes;
std::uint8_t gHQ[780];
std::int16_t gPref[kPreferenceCount];
std::uint8_t gAirControl[2];
std::int16_t gUsrCampNum;
// Sets StartupMark to 1 and zeroes both the filters and the tail.
ExtraBlockRecord gExtraBlock = {1, {}, {}};
std::int32_t gMoney2[2];
