#include "game/rules/editor/river_lines.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "game/core/shell/hexgeom.h"
#include "game/core/shell/random.h"
#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/locations/locations.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/map_bounds.h"
#include "game/rules/editor/fields_woods.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/editor/terrain_painting.h"
#include "game/rules/editor/terrain_passes.h"
#include "game/rules/map/terrain_flags.h"

namespace tc = TerrainCodes;

namespace {

constexpr std::uint8_t kDesert = 0, kSummer = 1, kWinter = 2;

HexCell& Cell(int x, int y) { return gBlock[HexIndex(x, y)]; }
std::uint32_t Flags(int x, int y) { return static_cast<std::uint32_t>(Cell(x, y).TerrainFlags); }
void SetFlags(int x, int y, std::uint32_t f) { Cell(x, y).TerrainFlags = static_cast<std::int32_t>(f); }
bool Inner(int x, int y) { return x > 0 && x < MapWidth - 1 && y > 0 && y < MapHeight - 1; }
int Distance(int x0, int y0, int x1, int y1)
{
    return HexDistance(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0), static_cast<std::int16_t>(x1),
                       static_cast<std::int16_t>(y1));
}
void Paint(std::int16_t code, int x, int y) { PaintHexCode(code, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }
void ClearLines(int x, int y)
{
    const int i = HexIndex(x, y);
    gRiver[i] = gField[i] = gPaved[i] = gRoad[i] = -1;
}

// The rough of the riverbanks (desertRough: the desert's second choice).
std::int16_t RoughFamily(std::int16_t desertRough)
{
    switch (ScenarioState.Season) {
    case kSummer: return Random(99) < 50 ? tc::Rough : tc::GreyRough;
    case kDesert:
        if (IsRockyDesertLocation(ScenarioState.LocationId)) return tc::RedSandRough;
        return Random(99) < 50 ? desertRough : tc::GreyRough;
    default: return tc::WinterRough;
    }
}

void WidenBanks(int x, int y, int w, std::int16_t& bank, int& n, const WaterCodes& codes)
{
    for (int i = x - w; i <= x + w; ++i)
        for (int j = y - w; j <= y + w; ++j) {
            if (Random(1000) < ++n) {
                bank = bank == codes.marsh ? codes.bank : codes.marsh;
                n = 0;
            }
            if (!Inner(i, j) || Distance(x, y, i, j) + Random(2) > w) continue;
            const std::uint32_t f = Flags(i, j);
            if ((f & Terrain::Water) != 0 || gTerId[HexIndex(i, j)] == tc::ThickIce) continue;
            const bool stream = (f & Terrain::Stream) != 0;
            if (bank == codes.marsh)
                SetFlags(i, j, stream ? f | Terrain::Swamp : Terrain::Swamp);
            else if (!stream)
                SetFlags(i, j, Terrain::Slope);
            ClearLines(i, j);
            Cell(i, j).TopLevel = 2;
            Cell(i, j).Level = -1;
            Paint(bank, i, j);
        }
}

void WidenWater(int x, int y, int w)
{
    // Open water runs at distances below w - 2: none for width code 2, the
    // stream hexes alone for 3.
    for (int i = x - (w - 2); i <= x + (w - 2); ++i)
        for (int j = y - (w - 2); j <= y + (w - 2); ++j) {
            if (!Inner(i, j) || Distance(x, y, i, j) >= w - 2) continue;
            const std::uint32_t f = Flags(i, j);
            if ((f & Terrain::Water) == 0) {
                const bool otherStream = (f & Terrain::Stream) != 0 && !(i == x && j == y);
                SetFlags(i, j, otherStream ? f | Terrain::Water : Terrain::Water);
                ClearLines(i, j);
                Cell(i, j).TopLevel = 0;
                Cell(i, j).Level = -3;
            }
            Paint(tc::Water, i, j);
        }
}

void DressBank(int x, int y, std::int16_t rough, int trees, int marsh, int mud, int roughChance)
{
    if (!IsOnMap(x, y)) return;
    const auto hx = static_cast<std::int16_t>(x), hy = static_cast<std::int16_t>(y);
    HexCell& h = Cell(x, y);
    if (h.Level > 5 && !IsOffMap(hx, hy)) {
        Paint(BaseTerrainCode, x, y);
        h.TerrainFlags = 0;
        h.SmokeFire = 0;
        gSmoke[HexIndex(x, y)] = -1;
        ClearLines(x, y);
        h.TopLevel = 0;
        h.Level = 0;
    }
    if (RandomRange1(100) < mud)
        PaintHexTileF(hx, hy);
    else if (RandomRange1(100) < marsh)
        PaintRiverbankMarsh(hx, hy);
    else if (RandomRange1(100) < roughChance)
        PaintHexByTheme(hx, hy, rough);
    if (RandomRange1(100) < trees) PlantRiverbankTrees(hx, hy);
}

std::int16_t RiverbankTreeCode()
{
    const std::uint8_t season = ScenarioState.Season;
    const int month = ScenarioState.Month;
    const bool arid = LocationArid != 0;
    if (LocationSavannah != 0 || arid) return tc::Woods;
    if (season == kDesert) return tc::JungleWoods;
    if (season == kWinter) return month >= 3 && month <= 11 ? tc::ColdWoods : tc::DeepWinterWoods;
    if (season == kSummer && ScenarioState.Theme != 3 && (month <= 3 || month >= 11)) return tc::ColdWoods;
    if (season == kSummer && ScenarioState.Theme < 3 && month == 10) return tc::AutumnWoods;
    return tc::Woods;
}

} // namespace

bool IsRockyDesertLocation(std::int16_t location)
{
    for (int id : {20, 34, 72, 145, 148, 153, 155, 159, 161, 171, 174})
        if (location == id) return true;
    return false;
}

void WidenStreamsToRiver(std::int16_t widthCode)
{
    const WaterCodes codes = SeasonWaterCodes();
    std::int16_t bank = codes.marsh;
    int n = 0;
    for (int x = 1; x <= MapWidth - 2; ++x)
        for (int y = 1; y <= MapHeight - 2; ++y) {
            if ((Flags(x, y) & Terrain::Stream) == 0) continue;
            WidenBanks(x, y, widthCode, bank, n, codes);
            WidenWater(x, y, widthCode);
        }
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) {
            if ((Flags(x, y) & Terrain::Stream) == 0) continue;
            SetFlags(x, y, Flags(x, y) & ~(Terrain::Swamp | Terrain::Rough | Terrain::Stream));
            gRiver[HexIndex(x, y)] = -1;
        }
    ApplyRegionTerrainSet();
    gWideRiver = widthCode != 1 ? 1 : 0;
}

void PaintRiverbankMarsh(std::int16_t x, std::int16_t y)
{
    HexCell& h = Cell(x, y);
    if (h.Level < 0) return;
    Paint(tc::StreamMarsh, x, y);
    gRiver[HexIndex(x, y)] = -1;
    h.Level = -2;
    h.TopLevel = 2;
    SetFlags(x, y, Flags(x, y) | Terrain::Swamp);
}

void PlantRiverbankTrees(std::int16_t x, std::int16_t y)
{
    if ((Flags(x, y) & (Terrain::Water | Terrain::Stream)) != 0) return;
    PlantTreeHex(x, y, RiverbankTreeCode());
}

void GenerateTerrain()
{
    const int trees = GenRiverTrees, marsh = GenRiverMarsh, mud = GenRiverMud;
    const int rough = GenRiverRough > 100 ? GenRiverRough - 90 : GenRiverRough;
    const std::int16_t family = RoughFamily(tc::Rough);
    for (int x = 1; x <= MapWidth - 2; ++x)
        for (int y = 1; y <= MapHeight - 2; ++y) {
            if ((Flags(x, y) & (Terrain::Water | Terrain::Stream)) == 0) continue;
            for (std::int16_t steps : {std::int16_t{1}, std::int16_t{2}})
                for (std::int16_t d = 0; d < 6; ++d) {
                    std::int16_t nx = 0, ny = 0;
                    StepHex(d, steps, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
                    DressBank(nx, ny, family, trees, marsh, mud, rough);
                }
        }
    RoughenSteepSlopes();
}

void RoughenSteepSlopes()
{
    const std::int16_t family = RoughFamily(tc::DesertRough);
    static std::uint8_t steep[kHexes];
    std::memset(steep, 0, sizeof steep);
    const auto roughen = [family](std::int16_t x, std::int16_t y) {
        PaintHexByTheme(x, y, family);
        HexCell& h = Cell(x, y);
        h.TopLevel = static_cast<std::int16_t>(h.TopLevel + RandomRange1(2));
        h.FeatureValue = 20;
        SetFlags(x, y, Flags(x, y) | Terrain::Rough);
    };
    for (int x = 1; x <= MapWidth - 2; ++x)
        for (int y = 1; y <= MapHeight - 2; ++y) {
            const int level = Cell(x, y).Level;
            if (level <= 0) continue;
            for (std::int16_t d = 0; d < 6; ++d) {
                std::int16_t nx = 0, ny = 0;
                StepHex(d, 1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
                const int other = Cell(nx, ny).Level, step = std::abs(other - level);
                if (step <= 10 || other <= 0 || IsOffMap(nx, ny)) continue;
                roughen(nx, ny);
                if (step > 15 && other > 3) steep[HexIndex(x, y)] = 1;
            }
        }
    for (int x = 1; x <= MapWidth - 2; ++x)
        for (int y = 1; y <= MapHeight - 2; ++y) {
            if (steep[HexIndex(x, y)] == 0) continue;
            const auto hx = static_cast<std::int16_t>(x), hy = static_cast<std::int16_t>(y);
            if (y % 5 != 0 && y > 2 && y <= MapHeight - 3 && Random(100) < 91)
                PaintHexVariantB(hx, hy);
            else
                roughen(hx, hy);
        }
}
