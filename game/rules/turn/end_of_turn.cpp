/*
 * Closes a side's half-turn by running the rule steps in a fixed order over the shared unit, map
 * object and hex tables. Recovery, surrender and command contact act on the side that ended; shot
 * counters and per-turn fields are then reset for the other side. Last, the active units of both
 * sides spot and search for mines, with the results of the earlier steps in place.
 */
#include "game/rules/turn/end_of_turn.h"

#include "game/rules/combat/air_support.h"
#include "game/rules/combat/spotting.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/combat/crews.h"
#include "game/rules/units/end_turn_display.h"
#include "game/rules/combat/engineers.h"
#include "game/rules/turn/mine_detection.h"
#include "game/rules/units/resupply.h"
#include "game/rules/combat/retreat.h"
#include "game/rules/turn/suppression_recovery.h"
#include "game/rules/combat/surrender.h"
#include "game/rules/units/weapon_fire.h"
#include "game/core/numbers/random.h"
#include "game/rules/turn/wrecks.h"

namespace {

bool Active(const UnitRecord& u)
{
    return u.InUse && u.Strength > 0 && !u.NotYetArrived && u.Status <= StatusPinned;
}

// A reinforcement placed ahead of its turn stays out of play.
void HoldBackEarlyReinforcements()
{
    for (UnitRecord& u : gUnit)
        if (Active(u) && u.ReinforcementTurn > 0) u.NotYetArrived = 1;
}

std::uint32_t HexFlags(std::int16_t unit)
{
    const MapObjectRecord& o = gLoc[unit];
    if (o.X < 0 || o.Y < 0 || o.X >= MapWidth || o.Y >= MapHeight) return 0;
    return static_cast<std::uint32_t>(gBlock[HexIndex(o.X, o.Y)].TerrainFlags);
}

void DigIn(std::int16_t i)
{
    UnitRecord& u = gUnit[i];
    const std::uint32_t flags = HexFlags(i);
    const std::uint8_t kind = UnitClassKind[u.UnitClass];
    // A carried foot soldier gets no cover, while other ground units may dig in even when carried;
    // a trench takes any unit that is not carried. DugIn is only set here, not cleared.
    const bool carried = u.Carrier != -1;
    const bool footSoldier = kind == KindInfantry || kind == KindInfantryWeapon;
    if ((footSoldier && !carried && (flags & Terrain::InfantryEntrenchment)) ||
        (!footSoldier && !u.IsAircraft && (flags & Terrain::VehicleEntrenchment)) ||
        (!carried && (flags & Terrain::Trench)))
        u.DugIn = 1;
}

}  // namespace

void ResetUnitsForNewTurn(std::int16_t side)
{
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side) continue;
        u.AiMode = static_cast<std::uint8_t>(u.AiMode / 2);
        // Takes the moves of the last half-turn, so it must run before MoveCount is cleared below.
        // Infantry with experience 80 that moved can still dig in on a draw below 30.
        u.DigInBlocked = u.MoveCount;
        if (UnitClassKind[u.UnitClass] == KindInfantry && Random(100) < u.Experience - 50) u.DigInBlocked = 0;
        if (u.DigInBlocked == 0) DigIn(i);
        u.FireMark = 0;
        u.MovesUsed = 0;
        u.AiMoved = 0;
        u.MoveCount = 0;
        u.LastMoveDirection = 9;
        // A delay of 10 becomes 4 and one of 5 becomes 0, without wrapping the unsigned byte. It
        // is lowered before the relocation test, so artillery reaching 0 is Ready in the same
        // pass.
        u.ArtilleryDelay = u.ArtilleryDelay < 6 ? std::uint8_t{0} : static_cast<std::uint8_t>(u.ArtilleryDelay - 6);
        // Off-map artillery ends its relocation.
        if (u.NotYetArrived && u.Status == StatusRetreating && u.ArtilleryDelay == 0) u.Status = StatusReady;
        if (u.Unloaded == 1) u.Unloaded = 0;
    }
}

void CapShotCounters(std::int16_t side)
{
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side) continue;
        for (std::int16_t k = 0; k < 4; ++k) {
            const std::int16_t rate = WeaponShotsPerTurn(i, k, true);
            if (u.Target == kTargetBombardHex) {
                u.WeaponShots[k] = 0;
                continue;
            }
            // The counters are compared as signed bytes.
            const std::int16_t shots = static_cast<std::int8_t>(u.WeaponShots[k]);
            // With a rate of 4, 6 shots are capped to 4 and carry over as 2, while 3 shots carry
            // over as 1.
            u.WeaponShots[k] = static_cast<std::uint8_t>((shots < rate ? shots : rate) / 2);
        }
        u.ShotsFired = 0;
        u.ShotsFired2 = 0;
    }
    for (LeaderRecord& l : gLeader)
        l.RallyPenalty = 0;
}

void EndOfTurnPhase(std::int16_t side)
{
    const std::int16_t other = static_cast<std::int16_t>(1 - side);
    // Runs first so that held units are left out of the later steps that test NotYetArrived, such
    // as recovery and the final search.
    HoldBackEarlyReinforcements();
    EndTurnApplyScreenLayout();
    RunAirLandings(side);
    ApplyLandingDamage(side);
    EndTurnSetCursorHidden(1);
    // Recovery reads the command links left by an earlier check, because CheckCommandContact runs
    // further down.
    RecoverSuppression(side);
    DestroyAbandonedInOccupiedHexes();
    UpdateWreckObjects();
    DrownUnitsInDeepWater();
    if (ScenarioState.Turn > 2) DecaySmokeAndFire();
    BombardmentPhase(other);
    CounterBatteryFire(side);
    SurrenderPhase(side);
    RetreatPhase(side);
    ClearMines(side);
    ClearDragonTeeth(side);
    ClearWire(side);
    DemolitionPhase(side);
    CheckCommandContact(side);
    ResupplyFromAmmoCarriers(side);
    HalveShotsLeft(side);
    CapShotCounters(other);
    // After this the other side's MoveCount is 0, so its units search below as if they had stood
    // still; the side that moved keeps its penalty.
    ResetUnitsForNewTurn(other);
    // Every unit looks round; detection between the passes changes no unit
    // record, so the passes share one reading of the records.
    BeginLookingRound();
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        if (!Active(gUnit[i])) continue;
        UpdateSpottingAndReactionFire(i, kSpotOnly, 1);
        if (Active(gUnit[i])) DetectMinesAndCharges(i);
    }
    EndLookingRound();
    EndTurnSetCursorHidden(0);
}
