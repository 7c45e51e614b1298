/*
 * Builds the words that name one hex from its terrain flags, identifier and level and from the
 * wire, obstacle, mine and victory tables. HexTerrainWords puts trees and buildings first, then at
 * most one ground word from GroundWord, then the features lying on top. GroundWord tests the flags
 * in a fixed order and leaves the finer names to FieldWord, RailWord and TileWord.
 */
#include "game/view/map/terrain_text.h"

#include <cstring>
#include <string>

#include "game/data/records/records_tables.h"
#include "game/data/records/terrain_code_names.h"

#include "game/rules/map/terrain_flags.h"

#include "game/view/toolkit/text_output.h"

namespace {

using namespace Terrain;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Streams read as frozen only in season 2 before month 3, and never under theme 3.
bool StreamFrozen()
{
    const ScenarioRecord& s = ScenarioState;
    return s.Season == 2 && s.Theme != 3 && s.Month < 3;
}

const char* FieldWord(int tile)
{
    if (IsRicePaddyCode(tile)) return "Rice Paddies ";
    if (tile == TerrainCodes::WheatField || InRange(tile, 184, 198)) return "Wheat Field ";
    if (tile == TerrainCodes::LightSnowField || InRange(tile, 199, 213)) return "Light snow ";
    if (InRange(tile, 301, 316)) return "Tilled Field ";
    if (InRange(tile, 317, 332)) return "Snow-covered  ";
    if (InRange(tile, 415, 430)) return "Crop Stubble  ";
    return "Field  ";
}

// Null means the identifier has no word here, and GroundWord then goes on to its later tests.
const char* TileWord(int tile)
{
    if (InRange(tile, 450, 465)) return "Earth  ";
    if (InRange(tile, 484, 515)) return "Grass  ";
    if (InRange(tile, 466, 481)) return "Sand  ";
    if (InRange(tile, 518, 533)) return "Leaves  ";
    if (tile == TerrainCodes::BrickCobbles) return "Brick  ";
    if (tile == TerrainCodes::StoneCobbles) return "Cobblestones  ";
    if (InRange(tile, 534, 549)) return "Earth  ";
    return nullptr;
}

// A bridge flag replaces the plain word, wood before stone: a railway hex with WoodBridge reads
// "W. Rail Bridge ".
const char* RailWord(std::uint32_t f, const char* plain)
{
    if (f & WoodBridge) return "W. Rail Bridge ";
    if (f & StoneBridge) return "S. Rail Bridge ";
    return plain;
}

// The one ground word of the hex: the first that applies.
const char* GroundWord(std::uint32_t f, int tile, int level)
{
    // The order matters: rails come before bridges so that RailWord can name a rail bridge, and
    // bridges come before water so that a bridged water hex reads as the bridge.
    if (f & Tramlines) return RailWord(f, "Tramlines ");
    if (f & Railway) return RailWord(f, "Railway ");
    if (f & WoodBridge) return "Wood Bridge  ";
    if (f & StoneBridge) return "Stone Bridge  ";
    if (f & SecondaryRoad) return "Secondary Road  ";
    if (f & PavedRoad) return "Paved Road  ";
    if (f & Impassable) return "Impassable ";
    if (f & Field) return FieldWord(tile);
    // Level picks the depth: -1 is shallow, -2 and below deep, and 0 or higher adds no word.
    if (f & Water) return level == -1 ? "Shallow Water " : level < -1 ? "Deep Water " : "";
    if (f & Stream) return level == -1 ? "Ford " : StreamFrozen() ? "Frozen Stream" : "Stream  ";
    if (f & Swamp) return "Swamp  ";
    if (f & Mud) return "Mud ";
    if (f & Snowdrifts) return "Snowdrifts ";
    if (f & SoftSand) return "Soft Sand ";
    if (f & Rough) return "Rough  ";
    if (f & Hedgerow) return "Hedgerow ";
    if (f & VolcanicSand) return "Volcanic Sand ";
    if (f & Clear) return "Clear ";
    if (f & Grass) return "Grass ";
    if (f & TallGrass) return "Tall grass ";
    if (const char* w = TileWord(tile)) return w;
    if (f & PavedArea) return (f & SecondaryRoad) ? "CityS.Road " : (f & PavedRoad) ? "CityP.Road " : "Paved Clear ";
    if (tile == TerrainCodes::ThickIce) return "Thick Ice  ";
    return "Clear  ";
}

}  // namespace

void HexTerrainWords(std::int16_t x, std::int16_t y, char* out, std::size_t size)
{
    if (size == 0)
        return;
    // Emptied before the bounds test, so a hex off the map gives an empty string, not old text.
    out[0] = '\0';
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows)
        return;
    const int index = HexIndex(x, y);
    const HexCell& cell = gBlock[index];
    const std::uint32_t f = static_cast<std::uint32_t>(cell.TerrainFlags);
    std::string text;
    if (f & Trees) text += "Trees  ";
    if (f & StoneBuilding) text += "S. Building  ";
    if (f & WoodBuilding) text += "W.Building  ";
    text += GroundWord(f, gTerId[index], cell.Level);
    if (f & Trench) text += "Trench ";
    if (gWire[index] == 1) text += "Barbed Wire ";
    if (gDragon[index] == 1) text += "Dragons Teeth ";
    if (gMineDetect[index] == 1) text += "Mines ";
    if (f & Hole) text += "Hole  ";
    if (f & Slope) text += "Slope  ";
    int value = 0;
    bool victory = false;
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    for (int i = 0; i < kVictoryHexes; ++i)
        if (v.X[i] == x && v.Y[i] == y) {
            // Kept apart from the sum so that a listed hex worth 0 still prints "Value 0".
            // Repeated entries add up: 10 and 5 print "Value 15".
            victory = true;
            value += v.Value[i];
        }
    if (victory)
        text += "Value " + std::to_string(value);
    // Text that is too long is cut; strncpy then writes no terminator, so the last byte is set by
    // hand.
    std::strncpy(out, text.c_str(), size - 1);
    out[size - 1] = '\0';
}

void HexTerrainText(std::int16_t x, std::int16_t y)
{
    char words[256];
    HexTerrainWords(x, y, words, sizeof words);
    PrintAtCursor("%s", words);
}
