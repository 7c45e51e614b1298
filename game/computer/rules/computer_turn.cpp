#include "game/computer/rules/computer_turn.h"

#include "game/combat/rules/distances.h"
#include "game/combat/rules/reinforcements.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/records_tables.h"
#include "game/rules/state/class_groups.h"
#include "game/shell/core/hexgeom.h"

// not yet built: choosing opening bombardment targets.
void AssignOpeningBombardment(std::int16_t) {}

// not yet built: automatic deployment.
void AutoDeploySide(std::int16_t) {}

// not yet built: the hotkeys of the computer's turn.
void HandleBattleHotkeys() {}

std::int16_t NearestEnemyDistance(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return 999;
    std::int16_t best = 999;
    for (std::int16_t e = 0; e < UnitCount; ++e) {
        const UnitRecord& r = gUnit[e];
        // Demolition charges are not enemies anyone keeps away from.
        if (!r.InUse || r.Side == gUnit[unit].Side || r.NotYetArrived || r.Status >= StatusAbandoned ||
            r.UnitClass == kDemolitionClass)
            continue;
        const MapObjectRecord& a = gLoc[unit];
        const MapObjectRecord& b = gLoc[e];
        // Units at their own hexes on the map need no carrier walk.
        const bool plain = gUnit[unit].Carrier == -1 && r.Carrier == -1 && a.X >= 0 && b.X >= 0;
        const auto d = plain ? HexDistance(a.X, a.Y, b.X, b.Y) : static_cast<std::int16_t>(UnitDistance(unit, e));
        if (d < best) best = d;
    }
    return best;
}

// not yet built: the artillery's answer to activity.
void ReactToActivityAtHex(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: the computer's moves and fire; only its reinforcements come in.
void RunComputerTurn(std::int16_t side)
{
    StartRecording(side);  // the watching player sees the computer's turn from a full snapshot
    ArriveReinforcements(side);
}
