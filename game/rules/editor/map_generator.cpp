/*
 * Runs a whole map generation as one fixed sequence of passes that share their settings through
 * globals. Location values are loaded into those globals first, then the requested levels are
 * scaled to the map size and the ground codes chosen. Water, relief, roads, towns and vegetation
 * follow in that order, and the finishing passes close the run. One-shot requests are reset as
 * they are used, so they do not carry over into the next map.
 */
#include "game/rules/editor/map_generator.h"

#include <algorithm>

#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/busy_cursor.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/editor/generator_state.h"
#include "game/data/editor/map_generator_record.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/locations/locations.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/display.h"

#include "game/rules/battle/broken_bridges.h"
#include "game/rules/editor/coast_features.h"
#include "game/rules/editor/fields_woods.h"
#include "game/rules/editor/generator_plan.h"
#include "game/rules/editor/hills_patches.h"
#include "game/rules/editor/river_lines.h"
#include "game/rules/editor/road_lines.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/editor/towns.h"
#include "game/rules/setup/battle_locations.h"
#include "game/rules/map/victory_hexes.h"

namespace {

bool InCampaign() { return gCampNum != 0; }

// Urbanisation by map size: the level of the town builders (level) and the
// one the roads and block towns use (u).
void ScaleUrbanisation(std::int16_t& u)
{
    const int w = MapWidth, h = MapHeight;
    // Both levels move together, and the width test below sees what the height test added. On a
    // map 140 by 140, level 6 goes to 8 by height and then to 13 by width.
    const auto rise = [&u](int n) {
        GenUrbanLevel = S16(GenUrbanLevel + n);
        u = S16(u + n);
    };
    if ((h >= 120 || w >= 120) && (GenUrbanLevel == 1 || GenUrbanLevel == 2)) rise(1);
    if (h >= 120 && GenUrbanLevel > 5) {
        rise(1);
        if (h >= 140) rise(1);
        if (h >= 180) rise(1);
    }
    if (w > 100 && u > 5) {
        rise(1);
        if (w >= 120) rise(1);
        if (w >= 140) rise(3);
    }
}

void ScaleTrees(std::int16_t& t)
{
    const int w = MapWidth, h = MapHeight;
    if (!((h >= 100 || w > 100) && t > 0)) return;
    // Each true comparison adds 1: a map 140 high and 100 wide gains 3. A level of 0 was turned
    // away above, so a treeless map stays treeless.
    const int n = 1 + (h >= 120) + (h >= 140) + (h >= 160) + (w > 100) + (w > 130) + (w > 140);
    GenTreeLevel = S16(GenTreeLevel + n);
    t = S16(t + n);
}

void ApplySeasonOverride()
{
    // Codes 1 to 3 replace the season and 97 to 99 set themes 1 to 3, while 96 sets both season 1
    // and theme 2. Other values change nothing, and the code is used up either way.
    const std::int16_t o = LocationClimate;
    if (o >= 1 && o <= 3) ScenarioState.Season = static_cast<std::uint8_t>(o);
    if (o == 96) {
        ScenarioState.Season = 1;
        ScenarioState.Theme = 2;
    }
    if (o >= 97 && o <= 99) ScenarioState.Theme = static_cast<std::uint8_t>(o - 96);
    LocationClimate = 0;
}

void ChooseGroundFamily()
{
    if (ScenarioState.Season == 1) {
        BaseTerrainCode = TerrainCodes::SummerClear;
        ChooseTerrainTheme();
    } else if (ScenarioState.Season == 2) {
        BaseTerrainCode = TerrainCodes::WinterGround;
    } else {
        BaseTerrainCode = TerrainCodes::DesertGround;
        // This replaces the urban ground rolled earlier, so the roll has to come before this call.
        UrbanGroundSet = TerrainCodes::Pavement;
        AdjustThemeForLocation();
    }
}

// The width digit of a wide river: the campaign's roll, the deployment
// screen's choice, the player's key, or by the map's width.
char ChooseRiverWidth()
{
    if (InCampaign()) {
        if (RandomRange1(3) == 1) return '8';
        if (RandomRange1(3) == 1) return '6';
        return '7';
    }
    if (RiverWidthChoice >= 0) {
        WidenStreamsToRiver(S16(RiverWidthChoice + 1));
        return '7';
    }
    if (MapWidth >= 50) return CurrentDisplay().AskRiverWidth();
    if (MapWidth < 40) return '1';
    return Random(99) < 34 ? '2' : '1';
}

// Anything but a digit counts as 0, so the caller still passes a width of at least 1.
int DigitOf(char d) { return d >= '0' && d <= '9' ? d - '0' : 0; }

// The bridges of a wide river: a narrow river keeps them two times in three.
// The width read is the one chosen for this map (the deployment screen's
// choice or the digit), not a key the question has already used up.
void SettleBridges(char widthDigit)
{
    if (InCampaign()) {
        if (RandomRange1(5) > 1) ClearBrokenBridges();
        return;
    }
    // A preset choice must win here because ChooseRiverWidth returns '7' for it: choice 1 reads as
    // '1' and counts as narrow. The cap at 9 keeps the result a single digit.
    const char chosen = RiverWidthChoice >= 0 ? static_cast<char>('0' + std::min<int>(RiverWidthChoice, 9)) : widthDigit;
    const bool narrow = chosen == '0' || chosen == '1' || chosen == '2';
    if (!narrow || Random(99) < 33) ClearBrokenBridges();
}

void BuildTowns(std::int16_t u)
{
    // The branch follows u, but the villages are built by GenUrbanLevel, so the increases for 4
    // and 5 must be made before the last call. Below 4 there are villages only.
    if (u > 5) {
        BuildCityBlocks(GenUrbanLevel);
    } else if (u == 4) {
        GenUrbanLevel = S16(GenUrbanLevel + 2 + Random(2));
    } else if (u == 5) {
        BuildRoadsideTown();
        GenUrbanLevel = S16(GenUrbanLevel + 3 + Random(3));
    }
    BuildVillages(GenUrbanLevel);
}

} // namespace

void GenerateRandomMap(std::int16_t streamLevel, std::int16_t hillDensity, std::int16_t urbanisation,
                       std::int16_t treeLevel, std::int16_t maxHillHeight, std::int16_t hillBaseSize,
                       std::int16_t grassLevel, std::int16_t roughLevel)
{
    SetMinimapDirty();
    ShowBusyCursor(true);
    GenTreeLevel = treeLevel;
    GenStreamLevel = streamLevel;
    GenUrbanLevel = urbanisation;
    std::int16_t u = urbanisation, t = treeLevel;
    KeepGeneratorOptions();
    JungleMap = ScenarioState.Theme == 3 ? 1 : 0;
    // This has to stand before the requests are read below; a run in the editor thus ignores
    // location urbanisation, climate, river and beach requests.
    if (EditorActive == 1) ClearGeneratorOneShots();
    if (LocationUrbanisation > 0) {
        GenUrbanLevel = LocationUrbanisation;
        // The town level takes the location's value as it is, while u keeps the greater one. With
        // 6 asked for and 3 from the location, the towns start from 3 and the roads from 6.
        u = std::max(u, LocationUrbanisation);
        LocationUrbanisation = 0;
    }
    ScaleUrbanisation(u);
    UrbanMap = GenUrbanLevel >= 5 ? 1 : 0;
    ScaleTrees(t);
    if (GenRiverRequest == 1) {
        gWideRiver = 1;
        GenRiverRequest = 0;
    }
    // TerraceRing reads this and GenRoughLevel from the globals, so both must be set before the
    // relief passes.
    GenHillDensity = hillDensity;
    GenTownMode = 0;
    GenRoughLevel = roughLevel;
    GenBigTowns = GenUrbanLevel > 7 ? 1 : 0;
    const int pavement = RandomRange1(100);
    UrbanGroundSet = pavement < 40 ? TerrainCodes::Pavement : pavement < 80 ? TerrainCodes::StoneCobbles
                                                                            : TerrainCodes::BrickCobbles;
    ApplySeasonOverride();
    ChooseGroundFamily();
    ClearMapToBaseTerrain();
    // BuildHills places its first hills by victory hex 0, which is chosen here.
    ResetGeneratorPlan();

    // Water goes in before the hills because RaiseAround leaves hexes flagged as stream or water
    // at their level.
    if (gWideRiver == 1 && RandomRiverCourse == 0)
        BuildRiverCourse();
    else if (gWideRiver == 1)
        BuildRandomRiverCourse(streamLevel);
    else
        BuildStreams(streamLevel);
    BuildHills(hillDensity, maxHillHeight, hillBaseSize);
    BuildLowRidges(hillDensity);
    WalkGrassland(grassLevel);
    WalkTallGrass(grassLevel);
    WalkLakes(GenLakes);
    WalkMarshes(GenMarsh);
    ScatterRough(hillDensity);
    WalkMudPatches(GenMudLevel);
    // Terracing comes before the roads, whose pictures it would wipe from the hexes it reshapes.
    TerraceHills(hillDensity);

    char widthDigit = '7';
    if (EditorActive == 0 && gWideRiver == 1) {
        widthDigit = ChooseRiverWidth();
        WidenStreamsToRiver(S16(DigitOf(widthDigit) + 1));
    }
    GenerateTerrain();
    GeneratePavedRoads(u);
    GenerateSecondaryRoads(u);
    GenerateRailway(u);
    BuildTowns(u);
    BuildFields(grassLevel);
    BuildWoods(GenTreeLevel);
    BuildOrchards(GenOrchardLevel);
    ConvertMarkedHexes();
    RefitLinePieces();
    if (GenBeachRequest == 1) {
        // gBeach stays set after the request is cleared, and it alone decides whether the coast is
        // built.
        gBeach = 1;
        ScenarioState.LastBeachBattle = ScenarioState.BattlesFought;
        GenBeachRequest = 0;
    }
    if (gBeach == 1) BuildCoast(-1);
    GenerateMapFeatures();
    if (gWideRiver == 1) SettleBridges(widthDigit);

    ShowBusyCursor(false);
    GenerateVictoryHexes();
    ApplyRegionTerrainSet();
    FinishLineFeatures();
    BuildTerrainEdges();
    ResetMapBorder();
    RemapTerrainPictures();
    ClearGeneratorOptions();
}

void GenerateRandomMap(const GeneratorDriverValues& v)
{
    GenerateRandomMap(v.streams, v.hillDensity, v.urbanisation, v.trees, v.maxHillHeight, v.hillBaseSize, v.grass,
                      v.rough);
}

void ClearGeneratorOneShots()
{
    LocationUrbanisation = 0;
    GenRiverRequest = 0;
    LocationClimate = 0;
    GenBeachRequest = 0;
}

void TakeLocationGeneratorValues(std::int32_t locationId)
{
    const BattleLocationRecord& l = BattleLocationOf(locationId);
    GenRoadCode = l.RoadCode;
    GenTerrainModifier = l.TerrainModifier;
    GenRiverTrees = l.Feature[0];
    GenRiverMarsh = l.Feature[1];
    GenRiverMud = l.Feature[2];
    GenRiverRough = l.Feature[3];
    GenMudLevel = l.Feature[4];
    GenOrchardLevel = l.Feature[5];
    GenLakes = l.Lakes;
    GenMarsh = l.Marsh;
    // The field level comes from the map generator record; the values above come from the location
    // record.
    GenFieldLevel = MapGeneratorOf(locationId).Word[8];
}

GeneratorDriverValues GeneratorDriverValuesOf(std::int32_t locationId)
{
    TakeLocationGeneratorValues(locationId);
    const std::int16_t* w = MapGeneratorOf(locationId).Word;
    // The words are not in index order: 4 and 5 come before 3 and 2. The list must follow the
    // field order of GeneratorDriverValues, since nothing but position ties a word to its field.
    return {w[0], w[1], w[4], w[5], w[3], w[2], w[6], w[7]};
}

void GenerateMapForLocation(std::uint8_t centreView)
{
    const std::int32_t id = ScenarioState.LocationId;
    JungleMap = ScenarioState.Theme == 3 ? 1 : 0;
    // Building the argument also loads the lake, marsh, mud and orchard globals, and this is
    // complete before the generator starts to read them.
    GenerateRandomMap(GeneratorDriverValuesOf(id));
    if (centreView == 1) CurrentDisplay().CentreMapOnCursor();
    if (EditorActive == 0) GenerateVictoryHexes();
}
