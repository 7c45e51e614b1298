// The battle's saved blocks that no other table header holds: per-side
// purchase values, the campaign bank, the formation way-points, the
// preferences block and the blocks that are only stored and restored.
// Each is one chunk of the save container, so its size is a file format.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// A unit's op-fire filter: which targets it engages in reaction fire.
struct OpFireFilterRecord {
    std::uint8_t FilterFlag;
    std::uint8_t AFVArmourMin;
    std::uint8_t AFVArmourMax;
    std::uint8_t AFVEngagementRange;
    std::uint8_t InfEngagementRange;
    std::uint8_t SoftVehicleEngagementRange;
    std::uint8_t ATGEngagementRange;
    std::int16_t OverwatchX;       // -1 none
    std::int16_t OverwatchY;
    std::int16_t OverwatchRadius;  // 0 none
    std::uint8_t CircleEngageAFV;
    std::uint8_t CircleEngageInfantry;
    std::uint8_t CircleEngageSoftVehicles;
    std::uint8_t CircleEngageATG;
    std::uint8_t AAAHold;
    std::uint8_t Reserved[7];
};

// The extra block: a marker set to 1 at start-up, the op-fire filters of the
// 1000 unit slots and a reserved tail.
struct ExtraBlockRecord {
    std::int16_t StartupMark;
    OpFireFilterRecord OpFireFilter[1000];
    std::uint8_t Reserved[961000];
};
#pragma pack(pop)
static_assert(sizeof(OpFireFilterRecord) == 25 && offsetof(OpFireFilterRecord, OverwatchX) == 7);
static_assert(offsetof(OpFireFilterRecord, CircleEngageAFV) == 13 && offsetof(OpFireFilterRecord, Reserved) == 18);
static_assert(sizeof(ExtraBlockRecord) == 986002);

inline constexpr int kWayFormations = 400;
inline constexpr int kWayPoints = 125;
inline constexpr int kPreferenceCount = 100;

extern std::uint16_t gMineBuy2[2];   // each side's mine spending
extern std::uint16_t gMineBuy;       // mine spending of the side now buying
extern std::uint8_t gBeach;          // 1: amphibious landing battle
extern std::int16_t gWay[kWayFormations][kWayPoints][2];  // column, row; -1 empty
extern std::uint8_t gFormCon[kWayFormations];
extern std::uint8_t gCampNum;        // 0 none, 1 generated, 3 user, 4 long, 5 e-mail campaign
extern std::int16_t gMech;
extern std::uint8_t gNameUsed[9900];
// Experience pools of every unit slot and its leader (rally, then the three
// command ratings). Slots 0..499 keep their old chunks; 500..999 have chunks
// of their own, which an older save lacks (its upper pools read zero).
inline constexpr int kExperiencePools = 1000;
inline constexpr int kExperienceLowerPools = 500;
extern std::uint16_t gLeadExp[kExperiencePools][4];
extern std::uint16_t gUnitExp[kExperiencePools];
extern std::int32_t gMoney;
extern std::int16_t gSpecialBattle;
extern char gMapName[100];
extern char gScenName[100];
extern std::int16_t gScenNotes;
extern std::uint8_t gHQ[780];
extern std::int16_t gPref[kPreferenceCount];  // the PreferenceBlock
extern std::uint8_t gAirControl[2];
extern std::int16_t gUsrCampNum;
extern ExtraBlockRecord gExtraBlock;
extern std::int32_t gMoney2[2];
