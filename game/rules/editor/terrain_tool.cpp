/*
 * Changes map hexes on behalf of the editor's numbered tools. ApplyEditorTerrainTool rejects hexes
 * off the map, asks CurrentClimateCodes for codes that suit the scenario and dispatches to a
 * helper or painter; ApplyToolInRadius repeats this over a disc of hexes. The helpers share the
 * hex record and the overlay planes gRoad, gPaved, gField and gRiver, and index them unchecked, so
 * they rely on that first test. What to watch in each is whether it replaces the hex's flags or
 * adds to them. SpecialBuildingKind and the text editor callback are read as they stand when their
 * tools run.
 */
#include "game/rules/editor/terrain_tool.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/state_resets.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/line_pictures.h"
#include "game/data/editor/line_tiles.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/flow/turn_state.h"
#include "game/data/locations/locations.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/smoke_fire.h"
#include "game/rules/editor/road_lines.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/editor/towns.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"

namespace tc = TerrainCodes;

// Tools 31 to 34 all place the building this selects, whichever of the four was used. Only the low
// two bits count, so 5 picks the same as 1.
std::int16_t SpecialBuildingKind = 0;

namespace {

// Null until SetMapTextEditor is called, and the map text tool does nothing while it is.
MapTextEditor gTextEditor = nullptr;

constexpr int kFirstPlacedObject = 1201;  // units and wrecks below it stay
constexpr int kLastPlacedObject = 31999;

// No bounds check: the hex must have passed IsOffMap, as ApplyEditorTerrainTool and the shore loop
// see to.
HexCell& Cell(std::int16_t x, std::int16_t y) { return gBlock[HexIndex(x, y)]; }
std::uint32_t Flags(std::int16_t x, std::int16_t y) { return static_cast<std::uint32_t>(Cell(x, y).TerrainFlags); }
void SetFlags(std::int16_t x, std::int16_t y, std::uint32_t f) { Cell(x, y).TerrainFlags = static_cast<std::int32_t>(f); }
// Keeps what the hex already carries, where SetFlags drops it. Swapping one for the other either
// loses a road or stream or leaves an old flag behind.
void AddFlags(std::int16_t x, std::int16_t y, std::uint32_t f) { SetFlags(x, y, Flags(x, y) | f); }

bool MonthIn(std::initializer_list<int> months)
{
    return std::find(months.begin(), months.end(), int(ScenarioState.Month)) != months.end();
}
bool EarlyOrLateMonth() { return MonthIn({1, 2, 3, 11, 12}); }
bool InDesert() { return ScenarioState.Season == 0; }
bool InSummer() { return ScenarioState.Season == 1; }
bool InWinter() { return ScenarioState.Season == 2; }

// Smoke 0 and every overlay plane but the gRiver one cleared.
void ClearOverlays(std::int16_t x, std::int16_t y)
{
    // gRiver is left to the callers: MakeBeach keeps a stream's picture there and wipes others,
    // MakeRough does not touch it.
    const int i = HexIndex(x, y);
    Cell(x, y).SmokeFire = 0;
    gSmoke[i] = gRoad[i] = gPaved[i] = gField[i] = -1;
}

// The dry neighbours of a new water hex become its shallow shore when the
// water pass runs; their trees would stay drawn on that water (the pass
// repaints the ground, not the tree picture), so they are cleared first.
void ClearTreesOfTheShore(std::int16_t x, std::int16_t y)
{
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        if (IsOffMap(nx, ny)) continue;
        const int n = HexIndex(nx, ny);
        // A neighbour with a gRiver picture or one already below level 0 does not count as dry
        // shore and keeps its trees.
        if (gRiver[n] != -1 || Cell(nx, ny).Level < 0 || (Flags(nx, ny) & Terrain::Trees) == 0) continue;
        SetFlags(nx, ny, Flags(nx, ny) & ~std::uint32_t{Terrain::Trees});
        // Woods and orchards both draw in gField and share the Trees flag, so this removes either.
        gField[n] = -1;
        Cell(nx, ny).TopLevel = 0;
    }
}

// Goes through all 30799 slots from 1201 to 31999 without stopping at a match, so several objects
// on one hex are all removed. A tool that calls this pays for the full scan on every hex of a
// radius.
void RemovePlacedObjects(std::int16_t x, std::int16_t y)
{
    for (int n = kFirstPlacedObject; n <= kLastPlacedObject; ++n)
        if (gLoc[n].X == x && gLoc[n].Y == y) RemoveMapObject(static_cast<std::int16_t>(n));
}

// Water, swamp and ice take a bridge under a line.
bool IsBridgeHex(std::int16_t x, std::int16_t y)
{
    // The level alone settles sunken hexes such as swamp at -2 or deep water at -3. The codes
    // below catch the same kinds of ground where the level is not negative.
    if (Cell(x, y).Level < 0) return true;
    const std::int16_t code = gTerId[HexIndex(x, y)];
    for (std::int16_t c : {tc::StreamMarsh, tc::StreamPictures, tc::WinterStreamMarsh, tc::Water, tc::Swamp,
                           tc::ThickIce, tc::FrozenStreamPictures})
        if (code == c) return true;
    return false;
}

void SetHeights(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t featureHeight)
{
    Cell(x, y).Level = level;
    Cell(x, y).TopLevel = featureHeight;
}

// Open ground for trees and orchards: no road, building, water or stream.
bool TakesTrees(std::int16_t x, std::int16_t y)
{
    using namespace Terrain;
    // Trees is not in the mask, so planting on a wooded hex is allowed and draws a new picture and
    // height.
    constexpr std::uint32_t kNoTrees =
        PavedRoad | SecondaryRoad | WoodBridge | StoneBridge | StoneBuilding | WoodBuilding | Water | Stream;
    return (Flags(x, y) & kNoTrees) == 0;
}

// The flag is added, so a road on the hex keeps its flag, but any gRiver picture goes.
void MakeSwamp(std::int16_t x, std::int16_t y, std::int16_t code)
{
    PaintHexCode(code, x, y);
    gRiver[HexIndex(x, y)] = -1;
    SetHeights(x, y, -2, 2);
    AddFlags(x, y, Terrain::Swamp);
}

// The level is ten times the height class: tool 9 gives class 1 and level 10, tool 47 class 15 and
// level 150. All flags are wiped. familyPainter selects only the ground painter; without it the
// terrain code is counted up from BaseTerrainCode, so class 3 is that code plus 3.
void MakeHill(std::int16_t x, std::int16_t y, std::int16_t heightClass, bool familyPainter)
{
    if (familyPainter)
        PaintHexTileA(x, y, heightClass);
    else
        PaintHexCode(static_cast<std::int16_t>(BaseTerrainCode + heightClass), x, y);
    SetFlags(x, y, 0);
    ClearHexFeatures(x, y);
    SetHeights(x, y, static_cast<std::int16_t>(heightClass * 10), 0);
}

// Flags are added and gRiver is untouched, so a stream through the hex survives, while roads and
// fields lose their pictures.
void MakeRough(std::int16_t x, std::int16_t y, std::int16_t family)
{
    PaintHexByTheme(x, y, family);
    ClearOverlays(x, y);
    Cell(x, y).TopLevel = static_cast<std::int16_t>(2 + Random(3));
    Cell(x, y).FeatureValue = 20;
    AddFlags(x, y, Terrain::Rough);
}

void PlantTrees(std::int16_t x, std::int16_t y, std::int16_t code)
{
    if (!TakesTrees(x, y)) return;
    const TerrainCodeRecord& t = TerrainCode(code);
    // Each picture group starts at a multiple of kPictureBank and the random variant is the offset
    // inside it, so a variantCount larger than the bank would run into the next group's pictures.
    gField[HexIndex(x, y)] = static_cast<std::int16_t>(t.pictureGroup * kPictureBank + Random(t.variantCount));
    Cell(x, y).TopLevel = static_cast<std::int16_t>(8 + Random(6));
    Cell(x, y).FeatureValue = RandomRange1(3) == 1 ? 30 : 40;
    AddFlags(x, y, Terrain::Trees);
}

// An orchard takes the first picture of its group and stands lower than woods. It sets the same
// Trees flag, so the tests for Trees, as when a stream or trench passes, treat the two alike.
void PlantOrchard(std::int16_t x, std::int16_t y, std::int16_t code)
{
    if (!TakesTrees(x, y)) return;
    gField[HexIndex(x, y)] = static_cast<std::int16_t>(TerrainCode(code).pictureGroup * kPictureBank);
    Cell(x, y).TopLevel = static_cast<std::int16_t>(3 + Random(2));
    Cell(x, y).FeatureValue = 30;
    AddFlags(x, y, Terrain::Trees);
}

// A field painted with its level cut to its height class.
void FlatField(std::int16_t x, std::int16_t y, std::int16_t code)
{
    PaintHexByCode(code, x, y);
    Cell(x, y).TopLevel = 0;
    // Integer division cuts towards zero: level 37 becomes 30, and a sunken -2 becomes 0.
    Cell(x, y).Level = static_cast<std::int16_t>(Cell(x, y).Level / 10 * 10);
}

// A line laid on one hex that no neighbour joins takes the one-hex piece
// rather than storing its flag with no picture.
std::int16_t OrLone(std::int16_t piece, std::int16_t roadPlane) { return piece != -1 ? piece : LoneRoadPiece(roadPlane); }

// A road-plane line piece: the bridge flags on water, else the line's own.
void RoadPiece(std::int16_t x, std::int16_t y, std::int16_t piece, std::uint32_t bridge, std::uint32_t line,
               bool levelled)
{
    // Secondary roads, railways and tramlines share this plane, so the last one laid replaces the
    // picture, while the flags add up. The bridge test reads level and ground code only, so
    // earlier lines on the hex do not affect it.
    gRoad[HexIndex(x, y)] = piece;
    AddFlags(x, y, IsBridgeHex(x, y) ? bridge : line);
    if (levelled) {
        Cell(x, y).TopLevel = 0;
        Cell(x, y).FeatureValue = 0;
    }
}

// Outside the editor a trench is paid from CurrentSide's build points, read
// as the signed count they are saved as: none left digs nothing, a new
// trench hex costs one, a negative count digs for free.
bool PayForTrench(std::int16_t x, std::int16_t y)
{
    // Digging is free in the editor or when CurrentSide is neither 0 nor 1; the range test also
    // guards the index below.
    if (InScenarioEditor != 0 || CurrentSide < 0 || CurrentSide > 1) return true;
    std::uint16_t& points = gMineBuy2[CurrentSide];
    // A stored 65535 reads as -1 here and so digs for free.
    const auto count = static_cast<std::int16_t>(points);
    if (count == 0) return false;
    // The last point goes from 1 to 0 and still digs. The next call is refused, even on a hex that
    // is already a trench.
    if (count > 0 && (Flags(x, y) & Terrain::Trench) == 0) points = static_cast<std::uint16_t>(count - 1);
    return true;
}

void MapText(std::int16_t x, std::int16_t y)
{
    if (gTextEditor == nullptr) return;
    // A loaded map's label byte may be past the 99 slots: it counts as none.
    std::int16_t k = Cell(x, y).MapTextIndex < kMapTexts ? Cell(x, y).MapTextIndex : 0;
    // A hex with a label reuses its own slot and only an unlabelled one looks for a new slot. With
    // none free the search gives -1 and nothing happens.
    if (k == 0) k = FindFreeHexLabel();
    if (k <= 0) return;
    // The callback starts from an empty buffer, not from the label's present text.
    char text[kMapTextLength] = {};
    gTextEditor(text, kMapTextLength);
    // Ends the text even if the callback filled the whole buffer.
    text[kMapTextLength - 1] = '\0';
    std::memcpy(gMapText[k], text, kMapTextLength);
    // An empty text deletes the label: the copy above has left slot k empty, which makes it free
    // again for FindFreeHexLabel, and index 0 unlinks the hex.
    Cell(x, y).MapTextIndex = text[0] == '\0' ? 0 : static_cast<std::uint8_t>(k);
}

// Town mode 2 uses kinds 7 lower than the other modes: 9, 10 and 8 become 2, 3 and 1. Only stone
// uses up a random number, and a draw below 9 gives the second stone kind, 1 or 8.
std::int16_t BuildingKindForHouse(bool stone)
{
    const bool mode2 = GenTownMode == 2;
    if (!stone) return mode2 ? 2 : 9;
    if (Random(99) >= 9) return mode2 ? 3 : 10;
    return mode2 ? 1 : 8;
}

// The placer's kinds of the government, factory, airfield and miscellaneous buildings.
constexpr std::int16_t kSpecialBuildingKinds[4] = {0, 4, 5, 6};

struct ToolName {
    std::int16_t tool;
    const char* name;
};
// Searched by number from the front, so gaps and order do not matter. Different tools may share a
// name, as 8 and 66 do.
constexpr ToolName kToolNames[] = {
    {6, ".........."}, {7, "Clear"}, {8, "Swamp"}, {9, "Level 1 Hill"}, {10, "Level 2 Hill"}, {11, "Rough"},
    {12, "Water"}, {13, "Trees"}, {14, "Secondary Road"}, {15, "Paved Road"}, {16, "Stream"},
    {17, "Wooden House"}, {18, "Stone Building"}, {19, "Grass Field"}, {21, "Beach"}, {22, "Wheat Field"},
    {23, "Light Damage"}, {24, "Heavy Damage"}, {28, "Crops"}, {29, "Level 3 Hill"}, {30, "Pavement"},
    {31, "Government Building"}, {32, "Factory"}, {33, "Airfield Building"}, {34, "Misc. Building"},
    {36, "Level 4 Hill"}, {37, "Level 5 Hill"}, {38, "Level 6 Hill"}, {39, "Level 7 Hill"}, {40, "Level 8 Hill"},
    {41, "Level 9 Hill"}, {42, "Level 10 Hill"}, {43, "Level 11 Hill"}, {44, "Level 12 Hill"},
    {45, "Level 13 Hill"}, {46, "Level 14 Hill"}, {47, "Level 15 Hill"}, {48, "Orchard"}, {49, "Winter Grass"},
    {50, "Snow Drifts"}, {51, "Paddy Field"}, {52, "Impassable"}, {53, "Mud"}, {54, "Map Text"},
    {55, "Bocage Hedgerow"}, {56, "Trench"}, {57, "Volcanic Sand"}, {58, "Soft Sand"}, {59, "Railway"},
    {61, "Tramlines"}, {62, "Tilled Field"}, {63, "Mid winter fields"}, {64, "Light snow winter fields"},
    {65, "Winter Swamp"}, {66, "Swamp"}, {67, "Red Sand"}, {68, "Grey Sand"}, {69, " Grey Rough Terrain"},
    {73, "Crop Stubble"}, {74, "Thick Ice"}, {76, "Rough"}, {77, "Clear"}, {78, "Bare Earth/Arid Soil"},
    {79, "Sand"}, {80, "Cobblestones"}, {81, "Cobblestones"}, {82, "Grass"}, {83, "Grass"}, {84, "Leaves"},
    {85, "Earth"},
};

// Both levels are negative, which makes IsBridgeHex true, so roads laid over deep water or ice
// later become bridges.
constexpr std::int16_t kDeepWaterLevel = -3;
constexpr std::int16_t kIceLevel = -2;
constexpr std::int16_t kToolDamage = 6;
constexpr std::int16_t kToolExplosion = 888;
// Tools 36 to 47 raise hills of heights 4 to 15; tools 77 to 85 paint ground.
constexpr std::int16_t kHillToolFirst = 36, kHillToolLast = 47, kHillToolFirstHeight = 4;
constexpr std::int16_t kGroundToolFirst = 77, kGroundToolLast = 85;

// The ground painters of tools 77 to 85, in tool order.
using HexPainter = void (*)(std::int16_t, std::int16_t);
// Indexed by tool - 77 with no further check, so it needs one entry for each of the nine tools in
// the range: tool 80 takes entry 3, PaintHexTileG.
constexpr HexPainter kGroundPainters[] = {PaintHexVariantD, PaintHexVariantH, PaintHexVariantJ,
                                          PaintHexTileG,    PaintHexTileH,    PaintHexVariantK,
                                          PaintHexVariantL, PaintHexVariantI, PaintHexVariantG};

// The tools of more than one step.
void ClearHex(std::int16_t x, std::int16_t y)
{
    // Resets the hex to bare base terrain at level 0. Of the objects on it, those numbered below
    // 1201 stay.
    SetFlags(x, y, 0);
    SetHeights(x, y, 0, 0);
    ClearHexFeatures(x, y);
    PaintHexCode(BaseTerrainCode, x, y);
    RemovePlacedObjects(x, y);
}

void MakeDeepWater(std::int16_t x, std::int16_t y)
{
    PaintHexCode(tc::Water, x, y);
    Cell(x, y).Level = kDeepWaterLevel;
    // Replaces all flags, so a road or field does not live on under the water.
    SetFlags(x, y, Terrain::Water);
    ClearHexFeatures(x, y);
    RemovePlacedObjects(x, y);
    ClearTreesOfTheShore(x, y);
}

void LayPavedRoad(std::int16_t x, std::int16_t y)
{
    std::int16_t out = 0;
    // Paved roads have a plane of their own, so a hex can hold one together with a gRoad line.
    // Unlike RoadPiece with levelled set, this leaves TopLevel and FeatureValue alone.
    gPaved[HexIndex(x, y)] = OrLone(PavedRoadHexStep(x, y, out), kLonePaved);
    AddFlags(x, y, IsBridgeHex(x, y) ? Terrain::StoneBridge : Terrain::PavedRoad);
}

void LayStream(std::int16_t x, std::int16_t y)
{
    std::int16_t out = 0;
    // Sets the picture and the flag only: ground, level and banks stay as they are, unlike along a
    // stream laid by BuildStream.
    gRiver[HexIndex(x, y)] = StreamHexStep(x, y, out);
    AddFlags(x, y, Terrain::Stream);
}

void MakeBeach(std::int16_t x, std::int16_t y)
{
    PaintHexCode(tc::BeachSand, x, y);
    ClearOverlays(x, y);
    SetHeights(x, y, 0, 0);
    // With a stream the hex keeps its gRiver picture and all its flags. Without one, a hedge or
    // trench picture goes and Slope becomes the only flag.
    if ((Flags(x, y) & Terrain::Stream) == 0) {
        gRiver[HexIndex(x, y)] = -1;
        SetFlags(x, y, Terrain::Slope);
    }
}

// A field of the climate's code; soft sand where the climate sows sand.
void SowField(std::int16_t x, std::int16_t y, std::int16_t code)
{
    PaintHexByCode(code, x, y);
    // CurrentClimateCodes can hand out SoftSand in place of a field in the desert. The flag has to
    // follow the code, or sand would count as a field.
    SetFlags(x, y, code == tc::SoftSand ? Terrain::SoftSand : Terrain::Field);
}

void PaveUrbanGround(std::int16_t x, std::int16_t y)
{
    PaintHexCode(UrbanGroundSet, x, y);
    SetFlags(x, y, Terrain::PavedArea);
    ClearHexFeatures(x, y);
    SetHeights(x, y, 0, 0);
}

void PlantHedgerow(std::int16_t x, std::int16_t y)
{
    std::int16_t out = 0;
    const int i = HexIndex(x, y);
    // Below ground the hedgerow step gives none; the tool still shows its piece.
    gRiver[i] = HedgerowHexStep(x, y, out);
    if (gRiver[i] == -1) gRiver[i] = HedgerowTileId(StreamPieceTable[0].piece);
    // Replaces the other flags, but does not raise the ground as BuildHedgerow does along its
    // line.
    SetFlags(x, y, Terrain::Hedgerow);
}

// A trench is dug only when the side can pay for it.
void DigTrench(std::int16_t x, std::int16_t y)
{
    // Has to come before the flags are set, because an existing Trench flag makes the hex free of
    // charge. A refusal leaves the hex unchanged.
    if (!PayForTrench(x, y)) return;
    std::int16_t out = 0;
    gRiver[HexIndex(x, y)] = TrenchLineHexStep(x, y, out);
    SetFlags(x, y, Terrain::Trench);
}

// Water freezes to thick ice only in a winter January or February outside the jungle.
void FreezeWater(std::int16_t x, std::int16_t y)
{
    // Comes before the climate test, so the placed objects go in any season.
    RemovePlacedObjects(x, y);
    if (InWinter() && JungleMap == 0 && MonthIn({1, 2})) {
        PaintHexCode(tc::ThickIce, x, y);
        // Only the Water bit is dropped. Level -2 and the ice code keep this a bridge hex, so a
        // road over the ice is still laid as a bridge.
        SetFlags(x, y, Flags(x, y) & ~std::uint32_t{Terrain::Water});
        SetHeights(x, y, kIceLevel, 0);
        ClearOverlays(x, y);
    }
}

} // namespace

// The first branch that matches wins, so the red desert locations have to be tested ahead of the
// general desert. Orchards are settled separately afterwards. Season 2 in month 12, for example,
// gives WinterRough and DeepWinterWoods, then ColdOrchard, or Orchard if the location is arid or
// savannah.
ClimateCodes CurrentClimateCodes()
{
    // Fields that no branch sets keep their initial values, as in a summer July away from arid,
    // savannah and jungle places. The brace lists hand c.orchard back to itself for the same
    // reason.
    ClimateCodes c;
    const bool arid = LocationArid == 1, savannah = LocationSavannah == 1, jungle = JungleMap == 1;
    static constexpr int kRedDesert[] = {20, 34, 72, 145, 148, 153, 155, 159, 161, 171, 174};
    const bool red = std::find(std::begin(kRedDesert), std::end(kRedDesert), int(ScenarioState.LocationId)) !=
                     std::end(kRedDesert);
    if (InDesert() && red)
        c = {tc::RedSandRough, tc::JungleWoods, tc::TallGrass, tc::TallGrass, c.orchard};
    else if (InDesert())
        c = {tc::DesertRough, tc::JungleWoods, tc::SoftSand,
             ScenarioState.Theme > 2 ? tc::WheatField : tc::SoftSand, c.orchard};
    else if (InWinter() && !arid && ScenarioState.Month >= 3 && ScenarioState.Month <= 11)
        c = {tc::WinterRough, tc::ColdWoods, tc::LightSnowField, tc::LightSnowField, c.orchard};
    else if (InWinter() && MonthIn({12, 1, 2}))
        c = {tc::WinterRough, tc::DeepWinterWoods, tc::SnowField, tc::SnowField, c.orchard};
    else if (InSummer() && !jungle && !arid && EarlyOrLateMonth())
        c.trees = tc::ColdWoods;
    else if (InSummer() && !jungle && !arid && ScenarioState.Month == 10)
        c.trees = tc::AutumnWoods;
    else if (savannah || arid)
        c.trees = tc::Woods;
    else if (jungle)
        c.trees = tc::JungleWoods;

    if (savannah || arid)
        c.orchard = tc::Orchard;
    else if (InWinter())
        c.orchard = tc::ColdOrchard;
    else if (InSummer() && !jungle && EarlyOrLateMonth())
        c.orchard = tc::ColdOrchard;
    else if (InSummer() && !jungle && ScenarioState.Month == 10)
        c.orchard = tc::AutumnOrchard;
    return c;
}

void ApplyEditorTerrainTool(std::int16_t x, std::int16_t y, std::int16_t tool)
{
    if (IsOffMap(x, y)) return;
    const ClimateCodes climate = CurrentClimateCodes();
    // Takes the joining side reported by the step functions, which the single-hex tools have no
    // use for.
    std::int16_t out = 0;
    using namespace Terrain;
    switch (tool) {
    case 7: ClearHex(x, y); break;
    case 8: MakeSwamp(x, y, tc::StreamMarsh); break;
    case 65: MakeSwamp(x, y, tc::WinterStreamMarsh); break;
    case 66: MakeSwamp(x, y, tc::Swamp); break;
    case 9: MakeHill(x, y, 1, false); break;
    case 10: MakeHill(x, y, 2, false); break;
    case 29: MakeHill(x, y, 3, false); break;
    case 11: MakeRough(x, y, climate.rough); break;
    case 69: MakeRough(x, y, tc::GreyRough); break;
    case 76: MakeRough(x, y, tc::RedSandRough); break;
    case 12: MakeDeepWater(x, y); break;
    case 13: PlantTrees(x, y, climate.trees); break;
    case 48: PlantOrchard(x, y, climate.orchard); break;
    // OrLone swaps a -1 from the step for a lone piece before anything is stored. Of the two flag
    // arguments, the first is used on a bridge hex and the second elsewhere.
    case 14: RoadPiece(x, y, OrLone(SecondaryRoadHexStep(x, y, out), kLoneSecondary), WoodBridge, SecondaryRoad, true); break;
    case 59: RoadPiece(x, y, OrLone(RailwayHexStep(x, y, out), kLoneRailway), StoneBridge | Railway, Railway, true); break;
    case 61: RoadPiece(x, y, OrLone(TramlineHexStep(x, y, out), kLoneTramline), WoodBridge | Railway, Tramlines, true); break;
    case 15: LayPavedRoad(x, y); break;
    case 16: LayStream(x, y); break;
    case 17: PlaceBuilding(x, y, BuildingKindForHouse(false)); break;
    case 18: PlaceBuilding(x, y, BuildingKindForHouse(true)); break;
    case 31:
    case 32:
    case 33:
    case 34: PlaceBuilding(x, y, kSpecialBuildingKinds[SpecialBuildingKind & 3]); break;
    case 19:
    case 58: PaintHexTileB(x, y); break;
    case 21: MakeBeach(x, y); break;
    case 22: SowField(x, y, climate.wheat); break;
    case 28: SowField(x, y, climate.crops); break;
    case 23: DamageTerrainAtHex(x, y, kToolDamage); break;
    case 24: ExplosionAtHex(x, y, kToolExplosion, true); break;
    case 30: PaveUrbanGround(x, y); break;
    case 49: PaintHexVariantA(x, y, tc::WinterClear); break;
    case 50: PaintHexVariantA(x, y, tc::Snowdrifts); break;
    case 51: FlatField(x, y, tc::RicePaddies); break;
    case 62: FlatField(x, y, tc::TilledField); break;
    case 63: FlatField(x, y, tc::SnowField); break;
    case 64: FlatField(x, y, tc::LightSnowField); break;
    case 73: FlatField(x, y, tc::CropStubble); break;
    case 52: PaintHexVariantB(x, y); break;
    case 53: PlaceHexFeature(x, y); break;
    case 54: MapText(x, y); break;
    case 55: PlantHedgerow(x, y); break;
    case 56: DigTrench(x, y); break;
    case 57: PaintHexVariantC(x, y); break;
    case 67: PaintHexVariantE(x, y); break;
    case 68: PaintHexVariantF(x, y); break;
    case 74: FreezeWater(x, y); break;
    default:
        // Tool 36 gives height class 36 - 36 + 4 = 4, and tool 47 gives 15. A number in neither
        // range changes nothing.
        if (tool >= kHillToolFirst && tool <= kHillToolLast)
            MakeHill(x, y, static_cast<std::int16_t>(tool - kHillToolFirst + kHillToolFirstHeight), true);
        else if (tool >= kGroundToolFirst && tool <= kGroundToolLast)
            kGroundPainters[tool - kGroundToolFirst](x, y);
        break;
    }
}

// Covers distances 0 to range - 1: range 1 is the centre alone and 0 paints nothing. Row 0 and
// column 0 are not visited, even with the centre there. The sweep goes column by column and line
// tools read their neighbours as they stand, so a hex joins pieces laid earlier in the sweep but
// not those still to come.
void ApplyToolInRadius(std::int16_t cx, std::int16_t cy, std::int16_t tool, std::int16_t range)
{
    // Read as unsigned, a range of -1 becomes 65535, more than any distance on the map, so all
    // inner hexes are painted.
    const auto limit = static_cast<std::uint16_t>(range);
    for (std::int16_t x = 1; x <= LastInnerColumn(); ++x)
        for (std::int16_t y = 1; y <= LastInnerRow(); ++y)
            if (static_cast<std::uint16_t>(HexDistance(cx, cy, x, y)) < limit) ApplyEditorTerrainTool(x, y, tool);
}

std::int16_t FindFreeHexLabel()
{
    // Slot 0 is skipped because a MapTextIndex of 0 means no label. An empty string marks a slot
    // as free.
    for (std::int16_t k = 1; k < kMapTexts; ++k)
        if (gMapText[k][0] == '\0') return k;
    return -1;
}

const char* EditorToolName(std::int16_t tool)
{
    // A number not in the table gives an empty string rather than null, so callers can use the
    // result directly.
    for (const ToolName& t : kToolNames)
        if (t.tool == tool) return t.name;
    return "";
}

// Replaces any earlier editor, and null switches the map text tool off. The function receives a
// zeroed buffer and its size; leaving the buffer empty deletes the hex's label.
void SetMapTextEditor(MapTextEditor editor) { gTextEditor = editor; }

namespace {
KRV_BATTLE_TABLE(SpecialBuildingKind);
} // namespace
