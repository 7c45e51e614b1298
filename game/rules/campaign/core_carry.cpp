#include "game/rules/campaign/core_carry.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "game/data/editor/side_schemes.h"
#include "game/data/ob/formation_numbers.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/map/mapobjects.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/map/terrain_passes.h"
#include "game/rules/units/rule_display.h"

bool gSecondCoreMerge = false;

namespace {

constexpr int kUnitsPerSide = kMaxUnits / 2;

// Everything a merge reads from or builds; one block so one allocation can fail.
struct MergeTables {
    UnitRecord Units[kMaxUnits];
    LeaderRecord Leaders[kMaxUnits];
    FormationRecord Forms[kMaxFormations];
    MapObjectRecord Locs[kMapObjects];
};

// The carried tables as they were before the node's file was read.
struct KeptState {
    MergeTables Tables;
    std::uint8_t FormCon[kWayFormations];
    ScenarioRecord Scenario;
};

// The old-to-new slot tables of one source; -1 not taken.
struct SlotMap {
    std::vector<std::int16_t> Unit = std::vector<std::int16_t>(kMaxUnits, -1);
    std::vector<std::int16_t> Form = std::vector<std::int16_t>(kMaxFormations, -1);
};

// The merge under way: the tables it fills and how far they are filled.
struct Merge {
    MergeTables& Out;
    std::int16_t Units = 0;
    std::int16_t Forms = 0;
    int SideUnits[2] = {};
    int SideForms[2] = {};
    bool Overflow = false;
};

// A formation of the source, in the merged table (copied the first time it is met).
std::int16_t TakeFormation(Merge& m, const FormationRecord* forms, SlotMap& map, std::int16_t old, int side,
                           bool designate)
{
    // A file may give any number: one outside the table is no formation.
    if (old < 0 || old >= kMaxFormations) return -1;
    if (map.Form[old] >= 0) return map.Form[old];
    if (m.Forms >= kMaxFormations || ++m.SideForms[side] > kMaxFormationsPerSide) {
        m.Overflow = true;
        return -1;
    }
    const std::int16_t n = m.Forms++;
    m.Out.Forms[n] = forms[old];
    if (designate) m.Out.Forms[n].Designation = n;
    gFormCon[n] = side == 1 ? 1 : 0;
    map.Form[old] = n;
    return n;
}

// Copies unit old of the source into the next slot, with its leader, map object and formation.
void TakeUnit(Merge& m, const UnitRecord* units, const LeaderRecord* leaders, const FormationRecord* forms,
              const MapObjectRecord* locs, SlotMap& map, std::int16_t old, bool designate)
{
    const int side = units[old].Side;
    if (m.Units >= kMaxUnits || ++m.SideUnits[side] > kUnitsPerSide) {
        m.Overflow = true;
        return;
    }
    const std::int16_t k = m.Units++;
    UnitRecord& u = m.Out.Units[k];
    u = units[old];
    m.Out.Leaders[k] = leaders[old];
    m.Out.Leaders[k].Unit = k;
    u.LeaderLink = k;
    m.Out.Locs[k] = locs[old];
    u.Formation = TakeFormation(m, forms, map, units[old].Formation, side, designate);
    map.Unit[old] = k;
}

std::int16_t Translate(const SlotMap& map, std::int16_t link)
{
    return link >= 0 && link < kMaxUnits ? map.Unit[link] : -1;
}

// Passenger, carrier and crew links of the units taken through this map.
void TranslateLinks(Merge& m, const SlotMap& map)
{
    for (int old = 0; old < kMaxUnits; ++old) {
        const std::int16_t k = map.Unit[old];
        if (k < 0) continue;
        UnitRecord& u = m.Out.Units[k];
        u.Passenger = Translate(map, u.Passenger);
        u.Carrier = Translate(map, u.Carrier);
        u.CrewLink = Translate(map, u.CrewLink);
    }
}

bool Taken(const UnitRecord& u, int side) { return u.InUse != 0 && u.Side == side; }

// The scenario fields a campaign carries over the node's own: location,
// player's nation, result, node, battles and counters, the campaign block,
// this battle's losses and the victory points.
void RestoreCampaignFields(const ScenarioRecord& kept)
{
    auto* live = reinterpret_cast<std::uint8_t*>(&ScenarioState);
    const auto* old = reinterpret_cast<const std::uint8_t*>(&kept);
    static constexpr std::size_t kRanges[][2] = {{2, 4}, {9, 10}, {109, 111}, {113, 137}, {253, 447}, {451, 459}};
    for (const auto& r : kRanges) std::memcpy(live + r[0], old + r[0], r[1] - r[0]);
    ScenarioState.HomeEdge[1] = static_cast<std::uint8_t>(1 - ScenarioState.HomeEdge[0]);
}

void Install(const MergeTables& t)
{
    std::memcpy(gUnit, t.Units, sizeof gUnit);
    std::memcpy(gLeader, t.Leaders, sizeof gLeader);
    std::memcpy(gForm, t.Forms, sizeof gForm);
    std::memcpy(gLoc, t.Locs, sizeof gLoc);
}

void Restore(const KeptState& kept)
{
    Install(kept.Tables);
    std::memcpy(gFormCon, kept.FormCon, sizeof gFormCon);
    ScenarioState = kept.Scenario;
}

bool MergeForces(Merge& m, const KeptState& kept, const MergeTables& loaded, std::int16_t node, bool firstFixedCore)
{
    SlotMap carried, own;
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        if (firstFixedCore) {
            if (!Taken(loaded.Units[i], 0) || loaded.Units[i].AuxStatus != 0) continue;
            TakeUnit(m, loaded.Units, loaded.Leaders, loaded.Forms, loaded.Locs, own, i, false);
            if (own.Unit[i] < 0) continue;
            UnitRecord& u = m.Out.Units[own.Unit[i]];
            u.CoreUnit = 1;
            u.ReinforcementTurn = 0;
            u.EntryX = u.EntryY = 0;
        } else if (Taken(kept.Tables.Units[i], 0)) {
            TakeUnit(m, kept.Tables.Units, kept.Tables.Leaders, kept.Tables.Forms, loaded.Locs, carried, i, false);
        }
    }
    TranslateLinks(m, firstFixedCore ? own : carried);

    if (!gSecondCoreMerge && node > 0 && !firstFixedCore) {
        SlotMap aux;
        for (std::int16_t i = 0; i < kMaxUnits; ++i)
            if (Taken(loaded.Units[i], 0) && (loaded.Units[i].AuxStatus == 1 || loaded.Units[i].AuxStatus == 2))
                TakeUnit(m, loaded.Units, loaded.Leaders, loaded.Forms, loaded.Locs, aux, i, true);
        TranslateLinks(m, aux);
    }

    SlotMap enemy;
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        if (!Taken(loaded.Units[i], 1)) continue;
        TakeUnit(m, loaded.Units, loaded.Leaders, loaded.Forms, loaded.Locs, enemy, i, false);
        const std::int16_t k = enemy.Unit[i];
        if (k >= 0) m.Out.Locs[kEntrenchmentObject + k] = loaded.Locs[kEntrenchmentObject + i];
    }
    // The crew links of side 1 are translated like the others: copied, they
    // pointed at the file's slots.
    TranslateLinks(m, enemy);
    return !m.Overflow;
}

} // namespace

bool CarryCoreForceIntoBattle(std::int16_t campaign, std::int16_t node, bool firstFixedCore)
{
    std::unique_ptr<KeptState> kept(new (std::nothrow) KeptState);
    std::unique_ptr<MergeTables> loaded(new (std::nothrow) MergeTables);
    std::unique_ptr<MergeTables> merged(new (std::nothrow) MergeTables{});
    if (!kept || !loaded || !merged) return false;
    const std::int32_t money = gMoney;
    const std::uint16_t mineBuy = gMineBuy;
    std::uint16_t mineBuy2[2] = {gMineBuy2[0], gMineBuy2[1]};
    std::memcpy(kept->Tables.Units, gUnit, sizeof gUnit);
    std::memcpy(kept->Tables.Leaders, gLeader, sizeof gLeader);
    std::memcpy(kept->Tables.Forms, gForm, sizeof gForm);
    std::memcpy(kept->Tables.Locs, gLoc, sizeof gLoc);
    std::memcpy(kept->FormCon, gFormCon, sizeof gFormCon);
    kept->Scenario = ScenarioState;

    if (!ReadSaveFile(SaveTypeCampaignEdit, campaign, node)) return false;
    std::memcpy(loaded->Units, gUnit, sizeof gUnit);
    std::memcpy(loaded->Leaders, gLeader, sizeof gLeader);
    std::memcpy(loaded->Forms, gForm, sizeof gForm);
    std::memcpy(loaded->Locs, gLoc, sizeof gLoc);
    std::memcpy(merged->Locs, gLoc, sizeof gLoc);
    ResetMapBorder();
    ApplyRegionTerrainSet();
    RemapTerrainPictures();
    gMoney = money;
    RestoreCampaignFields(kept->Scenario);

    std::memset(gFormCon, 0, sizeof gFormCon);
    Merge m{*merged};
    if (!MergeForces(m, *kept, *loaded, node, firstFixedCore)) {
        // Too many units or formations for the tables: the node is refused
        // and the carried force stays as it was.
        Restore(*kept);
        return false;
    }
    // Slots past the merged units keep no object of the file's on the map.
    for (int i = m.Units; i < kMaxUnits; ++i) merged->Locs[i].X = merged->Locs[i].Y = -1;

    Install(*merged);
    RecountUnits(-1);
    RenumberFormations();
    RebuildTypeCaches(false);
    AssignSidesByNation();
    for (std::int16_t i = 0; i < UnitCount; ++i) {
        RuleSetUnitDisplayIcon(gUnit[i].Side, i);
        SetUnitSpriteByStrength(i);
    }
    gMineBuy = mineBuy;
    gMineBuy2[0] = mineBuy2[0];
    gMineBuy2[1] = mineBuy2[1];
    return true;
}

void PlaceAuxiliaryUnits(bool beforePurchase)
{
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        if ((u.AuxStatus != 1 && u.AuxStatus != 2) || u.ReinforcementTurn != 0) continue;
        if (u.AuxStatus == 1 || u.Carrier < 0) {
            PlaceMapObject(i, -1, -1);
        } else {
            PlaceMapObject(i, u.EntryX, u.EntryY);
            gLoc[i].Hidden = beforePurchase ? 0 : 1;
        }
    }
}
