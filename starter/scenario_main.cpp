// Writes the starter scenarios into a built game folder: each battle is
// filled through the game's own OB loader, type caches and slot tables, and
// stored through the game's save container with its comment file, so the
// opening menu lists and loads them like any scenario a player saved.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "formats/ob_layout.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"
#include "game/data/ob/slots.h"
#include "game/rules/map/terrain_flags.h"

namespace {

struct Placement {
    const char* type;  // the OB entry's name
    int count;
    int column, row;  // of the first; the others follow down the column
};

struct Side {
    std::uint8_t nation;
    std::uint8_t mission;
    const Placement* units;
    int placements;
};

// The OB entry of that name in the nation's file; -1 when it has none.
int FindEntry(std::uint8_t nation, const char* name)
{
    if (LoadObFile(nation) == nullptr) return -1;
    for (int e = 0; e < static_cast<int>(ob::kUnitName.count); ++e) {
        std::string n = ObName(ob::kUnitName, e);
        while (!n.empty() && n.back() == ' ') n.pop_back();
        if (n == name) return e;
    }
    return -1;
}

bool PlaceUnits(std::int16_t side, const Side& s, std::string& error)
{
    for (int p = 0; p < s.placements; ++p) {
        const Placement& pl = s.units[p];
        const int entry = FindEntry(s.nation, pl.type);
        if (entry < 0) return error = std::string("no OB entry ") + pl.type, false;
        const std::int16_t formation = AllocateFormation(side);
        if (formation < 0) return error = "no formation slot", false;
        gForm[formation].InUse = 1;
        std::snprintf(gForm[formation].Name, sizeof gForm[formation].Name, "%.15s", pl.type);
        for (int i = 0; i < pl.count; ++i) {
            const std::int16_t n = AllocateUnitSlot(side);
            if (n < 0) return error = "no unit slot", false;
            UnitRecord& u = gUnit[n];
            u.ObNumber = s.nation;
            u.ObIndex = static_cast<std::int16_t>(entry);
            u.UnitNation = s.nation;
            u.Side = static_cast<std::uint8_t>(side);
            u.Formation = formation;
            u.FormationSlot = static_cast<std::uint8_t>(i);
            u.Experience = 70;
            u.Morale = 70;
            u.InUse = 1;
            RefreshUnitFromType(n, true, true);
            if (u.TypeSlot < 0) return error = std::string("type not loaded: ") + pl.type, false;
            MapObjectRecord& o = gLoc[n];
            o.X = static_cast<std::int16_t>(pl.column);
            o.Y = static_cast<std::int16_t>(pl.row + 2 * i);
            o.Side = side;
            o.Hidden = 1;
            o.HullPicture = u.Icon;
            o.TurretPicture = -1;
            o.HullFacing = side == 0 ? 0 : 3;
            o.TurretFacing = o.HullFacing;
            o.StackIndex = 0;
            o.StackCount = 1;
        }
        gForm[formation].CommandUnit = -1;
    }
    return true;
}

void OpenMap(int columns, int rows)
{
    MapWidth = columns;
    MapHeight = rows;
    for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
            HexCell& h = gBlock[HexIndex(x, y)];
            h = HexCell{};
            h.TerrainFlags = Terrain::Field;
            gRiver[HexIndex(x, y)] = gRoad[HexIndex(x, y)] = -1;
        }
    }
}

bool WriteScenario(int slot, const char* title, std::string& error)
{
    if (!WriteSaveFile(SaveTypeScenario, slot, 0, nullptr)) return error = SaveFileError(), false;
    if (!WriteCommentFile(CommentFileName(ListScenarios, slot), title, kCommentSize))
        return error = "cannot write the comment file", false;
    return true;
}

// A meeting of a U.S. tank company team and a Soviet motor rifle company on open ground, June 1985.
bool FuldaGap(std::string& error)
{
    ClearUnitTables();
    OpenMap(40, 30);
    ScenarioState = ScenarioRecord{};
    ScenarioState.Nation[0] = 12;
    ScenarioState.Nation[1] = 11;
    ScenarioState.Month = 6;
    ScenarioState.Year = 85;
    ScenarioState.Season = 1;
    ScenarioState.Mission[0] = 3;  // defend
    ScenarioState.Mission[1] = 0;  // assault
    ScenarioState.GameLength = 12;
    ScenarioState.BattlePhase = 7;
    ScenarioState.Visibility = 30;
    ScenarioState.HomeEdge[0] = 0;
    ScenarioState.HomeEdge[1] = 1;
    ScenarioState.CampaignLocation = 999;
    std::snprintf(ScenarioState.LocationName, sizeof ScenarioState.LocationName, "Fulda Gap");
    for (int v = 0; v < kVictoryHexes; ++v) ScenarioState.VictoryHexTable.Owner[v] = 2;
    const int victory[3][2] = {{18, 14}, {22, 12}, {20, 18}};
    for (int v = 0; v < 3; ++v) {
        ScenarioState.VictoryHexTable.X[v] = static_cast<std::uint8_t>(victory[v][0]);
        ScenarioState.VictoryHexTable.Y[v] = static_cast<std::uint8_t>(victory[v][1]);
        ScenarioState.VictoryHexTable.Value[v] = 20;
        ScenarioState.VictoryHexTable.Owner[v] = 0;
    }
    static constexpr Placement kUs[] = {
        {"M1A1 Abrams", 4, 10, 6},
        {"Bradley Sqd", 3, 12, 14},
        {"TOW Team", 2, 8, 20},
    };
    static constexpr Placement kSoviet[] = {
        {"T-72B", 4, 30, 5},
        {"BMP Sqd (AK74)", 4, 32, 13},
        {"Mot Rifle Sqd", 3, 34, 21},
    };
    if (!PlaceUnits(0, {12, 3, kUs, 3}, error)) return false;
    if (!PlaceUnits(1, {11, 0, kSoviet, 3}, error)) return false;
    RecountUnits(-1);
    return WriteScenario(0, "Fulda Gap: U.S.Army vs Russia, 6/1985", error);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GAME-FOLDER\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    std::filesystem::current_path(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "cannot enter %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    std::string error;
    if (!FuldaGap(error)) {
        std::fprintf(stderr, "starter scenario: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
