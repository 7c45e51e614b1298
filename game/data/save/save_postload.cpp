#include "game/data/save/save_postload.h"

#include <cstring>
#include <vector>

#include "game/data/editor/side_schemes.h"
#include "game/data/ob/formation_numbers.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/shell/preferences_file.h"

namespace {

void RestorePreferences(const PreferenceCopy& kept, bool keepBattleRules)
{
    PreferenceCopy loaded{};
    std::memcpy(loaded.data(), gPref, sizeof gPref);
    std::memcpy(gPref, kept.data(), sizeof gPref);
    if (keepBattleRules)
        for (int i : kBattleRulePreferences) gPref[i] = loaded[i];
}

// Whether each unit has arrived, waits off the map or fires from off it as
// the battle left it. The type refresh derives these from the class, as for
// a unit just made: a reinforcement or an air landing saved before its arrival
// would be read back as arrived.
struct ArrivalState {
    std::uint8_t NotYetArrived, OffMap, IndirectFire;
};

std::vector<ArrivalState> KeepArrivalStates()
{
    std::vector<ArrivalState> kept(kMaxUnits);
    for (int i = 0; i < kMaxUnits; ++i) kept[i] = {gUnit[i].NotYetArrived, gUnit[i].OffMap, gUnit[i].IndirectFire};
    return kept;
}

void RestoreArrivalStates(const std::vector<ArrivalState>& kept)
{
    for (int i = 0; i < kMaxUnits; ++i) {
        if (!gUnit[i].InUse) continue;
        gUnit[i].NotYetArrived = kept[i].NotYetArrived;
        gUnit[i].OffMap = kept[i].OffMap;
        gUnit[i].IndirectFire = kept[i].IndirectFire;
    }
}

void TakeUnusedUnitsOffMap()
{
    for (int i = 0; i < kMaxUnits; ++i)
        if (!gUnit[i].InUse) gLoc[i].X = gLoc[i].Y = -1;
}

} // namespace

PreferenceCopy KeepPreferences()
{
    PreferenceCopy kept{};
    std::memcpy(kept.data(), gPref, sizeof gPref);
    return kept;
}

void ApplyPostLoadRules(std::int16_t type, const PreferenceCopy& kept)
{
    switch (type) {
    case SaveTypeGame:
    case SaveTypeEmail: {
        const bool twoHumans = gEmail.SavedComputerSide[0] == 0 && gEmail.SavedComputerSide[1] == 0;
        RestorePreferences(kept, twoHumans);
        const std::vector<ArrivalState> arrivals = KeepArrivalStates();
        RebuildTypeCaches(false);
        RestoreArrivalStates(arrivals);
        break;
    }
    case SaveTypeScenario:
        RestorePreferences(kept, false);
        RebuildTypeCaches(false);
        RenumberFormations();
        std::memset(gFormCon, 0, sizeof gFormCon);
        ScenarioState.Turn = 0;
        ScenarioState.TurnStep = 0;
        break;
    case SaveTypeMap:
        TakeUnusedUnitsOffMap();
        break;
    case SaveTypeCampaignEdit:
        RestorePreferences(kept, false);
        RebuildTypeCaches(false);
        AssignSidesByNation();
        std::memset(gFormCon, 0, sizeof gFormCon);
        break;
    case SaveTypeCampaignPlay:
    case SaveTypeTournament:
        // The load started from the reset, which empties the caches the
        // file's units name.
        RebuildTypeCaches(false);
        break;
    default:
        break;
    }
}
