/*
 * Checks the words that describe a hex, built from its terrain flags, tile number, level, season,
 * wire, known mines and victory value. Each test sets those tables for hex 5, 5 and compares the
 * whole string, so order and trailing blanks count too. The last test goes through HexTerrainText,
 * which draws the words at the text cursor, and catches them with a text hook.
 */
#include <string>

#include "game/view/map/terrain_text.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/small_battle.h"

namespace {

using namespace Terrain;

class TerrainTextTest : public RulesTest {
protected:
    static std::string Words(int x, int y)
    {
        char out[256];
        HexTerrainWords(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), out, sizeof out);
        return out;
    }
};

TEST_F(TerrainTextTest, WordsInTheirOrder)
{
    EXPECT_EQ(Words(5, 5), "Clear  ");
    SetFlags(5, 5, Trees | StoneBuilding | PavedRoad | Slope | Trench);
    gWire[HexIndex(5, 5)] = 1;
    EXPECT_EQ(Words(5, 5), "Trees  S. Building  Paved Road  Trench Barbed Wire Slope  ");
    // Wire is kept in gWire, apart from the flags, so it survives this change.
    SetFlags(5, 5, Railway | WoodBridge);
    EXPECT_EQ(Words(5, 5), "W. Rail Bridge Barbed Wire ");
}

TEST_F(TerrainTextTest, GroundWordsByTileLevelAndSeason)
{
    SetFlags(5, 5, Field);
    gTerId[HexIndex(5, 5)] = 235;
    EXPECT_EQ(Words(5, 5), "Rice Paddies ");
    SetFlags(5, 5, Water);
    Cell(5, 5).Level = -1;
    EXPECT_EQ(Words(5, 5), "Shallow Water ");
    Cell(5, 5).Level = -3;
    EXPECT_EQ(Words(5, 5), "Deep Water ");
    SetFlags(5, 5, Stream);
    EXPECT_EQ(Words(5, 5), "Stream  ");
    ScenarioState.Season = 2;
    ScenarioState.Month = 1;
    EXPECT_EQ(Words(5, 5), "Frozen Stream");
    // The ford wins over the ice: season and month are still those that froze the stream.
    Cell(5, 5).Level = -1;
    EXPECT_EQ(Words(5, 5), "Ford ");
    SetFlags(5, 5, PavedArea | SecondaryRoad);
    EXPECT_EQ(Words(5, 5), "Secondary Road  ");
    SetFlags(5, 5, PavedArea);
    EXPECT_EQ(Words(5, 5), "Paved Clear ");
    SetFlags(5, 5, 0);
    gTerId[HexIndex(5, 5)] = 431;
    EXPECT_EQ(Words(5, 5), "Thick Ice  ");
}

TEST_F(TerrainTextTest, OnlyKnownMinefieldsShowAndVictoryHexesAddUp)
{
    gMine[HexIndex(5, 5)] = 1;
    EXPECT_EQ(Words(5, 5), "Clear  ");
    gMineDetect[HexIndex(5, 5)] = 1;
    EXPECT_EQ(Words(5, 5), "Clear  Mines ");
    VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    // Entries 0 and 3 name the same hex, so their values add up: 20 + 15 = 35.
    v.X[0] = v.X[3] = 5;
    v.Y[0] = v.Y[3] = 5;
    v.Value[0] = 20;
    v.Value[3] = 15;
    EXPECT_EQ(Words(5, 5), "Clear  Mines Value 35");
    EXPECT_EQ(Words(-1, 5), "");
}

std::string gPrinted;

TEST_F(TerrainTextTest, PrintedAtTheTextCursor)
{
    gPrinted.clear();
    SetTextHook([](std::int32_t, std::int16_t x, std::int16_t y, const plat::GlyphColourTable&, const char* text) {
        // Text drawn anywhere but at the cursor set below is left out.
        if (x == 30 && y == 40)
            gPrinted += text;
    });
    SetFlags(5, 5, Swamp);
    SetTextCursor(30, 40);
    HexTerrainText(5, 5);
    SetTextHook(nullptr);
    EXPECT_EQ(gPrinted, "Swamp  ");
}

}  // namespace
