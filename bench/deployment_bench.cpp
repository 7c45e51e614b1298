// The automatic deployment of a 500-unit side on the largest map.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/core/numbers/random.h"

#include "game/data/battle/deployment_state.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/computer/auto_deployment.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/map/terrain_flags.h"

namespace {

// Times AutoDeploySide placing 500 units in 100 formations. BuildSide sets up the map and the side
// once, SaveTables copies the tables, and each iteration restores them and seeds the draws again
// off the clock, so that the deployments start alike. A further table that has to be put back
// between runs needs a place in Tables, SaveTables and RestoreTables together.
struct Tables {
    std::vector<UnitRecord> units;
    std::vector<FormationRecord> forms;
    std::vector<MapObjectRecord> objects;
    std::vector<std::uint8_t> mines, wire, teeth;
    std::uint16_t points[2];
};

// Has to run before RestoreTables: it gives the vectors their sizes, and an empty vector would put
// nothing back.
void SaveTables(Tables& t)
{
    t.units.assign(gUnit, gUnit + kMaxUnits);
    t.forms.assign(gForm, gForm + kMaxFormations);
    t.objects.assign(gLoc, gLoc + kMapObjects);
    t.mines.assign(gMine, gMine + kHexes);
    t.wire.assign(gWire, gWire + kHexes);
    t.teeth.assign(gDragon, gDragon + kHexes);
    std::copy(std::begin(gMineBuy2), std::end(gMineBuy2), t.points);
}

void RestoreTables(const Tables& t)
{
    std::copy(t.units.begin(), t.units.end(), gUnit);
    std::copy(t.forms.begin(), t.forms.end(), gForm);
    std::copy(t.objects.begin(), t.objects.end(), gLoc);
    std::copy(t.mines.begin(), t.mines.end(), gMine);
    std::copy(t.wire.begin(), t.wire.end(), gWire);
    std::copy(t.teeth.begin(), t.teeth.end(), gDragon);
    std::copy(std::begin(t.points), std::end(t.points), gMineBuy2);
}

// A 160 x 200 map with a river north to south, and a Defend side of 500
// units in 100 formations: HQs, infantry, armour, carriers, guns and trucks.
void BuildSide()
{
    ResetAllStartUpState();
    InstallComputerHooks();  // as start-up installs them
    std::fill(std::begin(gTerrain), std::end(gTerrain), std::int16_t{1});
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    ControlMode = 3;
    ScenarioState.Mission[0] = 1;
    ScenarioState.Mission[1] = 3;
    ScenarioState.HomeEdge[1] = 1;
    ScenarioState.GameLength = 25;
    ScenarioState.Nation[1] = 7;
    gWideRiver = 1;
    // The river fills columns 76 to 83 over the full height, with a bridge in rows 5, 25 and so on
    // to 185, ten crossings in all.
    for (int x = 76; x < 84; ++x)
        for (int y = 0; y < kMapRows; ++y)
            gBlock[HexIndex(x, y)].TerrainFlags = static_cast<std::int32_t>(y % 20 == 5 ? Terrain::Water | Terrain::StoneBridge
                                                                                          : Terrain::Water);
    for (int v = 0; v < kVictoryHexes; ++v) {
        // The hexes lie beyond the river, in columns 90 to 106, cycling every five while the rows
        // go on down: entry 6 is at 94, 68.
        ScenarioState.VictoryHexTable.X[v] = static_cast<std::uint8_t>(90 + v % 5 * 4);
        ScenarioState.VictoryHexTable.Y[v] = static_cast<std::uint8_t>(20 + v * 8);
    }
    gMineBuy2[1] = 150;
    std::vector<std::uint8_t> image(ob::kFileSize, 0);
    // Formations 1 to 6 of the image get types 0 to 5, and the rest of the image stays zero. The
    // units below use formations 1 to 3 only.
    for (int t = 1; t <= 6; ++t) image[ob::kFormationType.At(t)] = static_cast<std::uint8_t>(t - 1);
    // Installed under 7, the nation given to side 1 above.
    InstallObImage(7, image);
    const int kinds[][5] = {{55, 1, 1, 1, 27}, {1, 1, 1, 1, 25}, {59, 59, 59, 59, 25}, {130, 130, 130, 27, 27},
                            {6, 6, 2, 2, 4}};
    int n = 0;
    for (int f = 0; f < 100; ++f) {
        FormationRecord& form = gForm[f];
        form.InUse = 1;
        form.Side = 1;
        // The OB formation repeats every 3 formations and the unit mix every 5, so each pairing of
        // the two comes round once in 15.
        form.ObFormation = static_cast<std::int16_t>(1 + (f % 3));
        form.DeployMode = 10;
        form.HqUnit = static_cast<std::int16_t>(n);
        for (int m = 0; m < 5; ++m, ++n) {
            UnitRecord& u = gUnit[n];
            const int c = kinds[f % 5][m];
            u.InUse = 1;
            u.UnitClass = static_cast<std::uint8_t>(c);
            u.Side = 1;
            u.Formation = static_cast<std::int16_t>(f);
            u.FormationSlot = static_cast<std::uint8_t>(m);
            u.Strength = 8;
            u.Speed = 6;
            u.Carrier = u.Passenger = u.Target = u.AiTarget = -1;
            u.TypeSlot = -1;
            u.IsVehicle = UnitClassMoveType[c] != 0 ? 1 : 0;
            u.Equipment = u.IsVehicle;
            u.LiftCapacity = c == 27 ? 114 : c == 25 ? 12 : 0;
            for (int w = 0; w < 4; ++w) u.WeaponSlot[w] = -1;
            // All units are parked in column 158, in rows 2 to 197, so from unit 196 on they share
            // hexes with earlier ones. The benchmark uses this column to tell which units were
            // moved, so the two places have to agree.
            gLoc[n].X = static_cast<std::int16_t>(kMapColumns - 2);
            gLoc[n].Y = static_cast<std::int16_t>(2 + n % 196);
            gLoc[n].Side = 1;
            gLoc[n].TurretPicture = -1;
        }
    }
    UnitCount = static_cast<std::int16_t>(n);
}

void BM_AutoDeploySide500Units(benchmark::State& state)
{
    BuildSide();
    auto saved = std::make_unique<Tables>();
    SaveTables(*saved);
    std::int64_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RestoreTables(*saved);
        SeedRandom(7);
        state.ResumeTiming();
        AutoDeploySide(1);
        state.PauseTiming();
        // Counts units that have left the parking column; one that is set down in that column
        // again counts as not moved.
        for (int u = 0; u < UnitCount; ++u) placed += gLoc[u].X != kMapColumns - 2;
        state.ResumeTiming();
    }
    state.counters["units"] = benchmark::Counter(static_cast<double>(UnitCount));
    // Averaged over the iterations, so it compares directly with the plain unit count above.
    state.counters["units_moved"] = benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoDeploySide500Units)->Unit(benchmark::kMillisecond);

} // namespace
