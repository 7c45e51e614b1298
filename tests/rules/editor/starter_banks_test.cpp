// The starter folder's terrain banks hold every picture the terrain codes and
// the edge pass can name, and the builder draws the edges the pass means.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "game/data/editor/terrain_codes.h"

#include "game/rules/map/terrain_passes.h"

#include "starter/builder/banks.h"

namespace {

bool Drawn(const fmt::Shape8& s)
{
    return s.width > 0 && std::any_of(s.mask.begin(), s.mask.end(), [](std::uint8_t m) { return m != 0; });
}

class StarterTerrainBanks : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (starter::TerrainBank& b : starter::BuildTerrainBanks()) banks_[b.bank] = std::move(b.sheet);
    }
    static void TearDownTestSuite() { banks_.clear(); }
    static bool Has(int bank, int frame)
    {
        const auto it = banks_.find(bank);
        return it != banks_.end() && frame < static_cast<int>(it->second.size()) && Drawn(it->second[std::size_t(frame)]);
    }
    static std::map<int, fmt::ShapeSheet> banks_;
};
std::map<int, fmt::ShapeSheet> StarterTerrainBanks::banks_;

int Rank(const TerrainCodeRecord& r) { return r.edgeRank + 1000 * r.heightClass; }

TEST_F(StarterTerrainBanks, HoldEveryVariantOfEveryGroundCode)
{
    for (int code = 0; code < kTerrainCodes; ++code) {
        const TerrainCodeRecord& r = TerrainCode(code);
        if (r.edgeRank < 0) continue;  // line and feature banks are placed by their own builders
        for (int v = 0; v < r.variantCount; ++v)
            EXPECT_TRUE(Has(r.pictureGroup, kFirstVariantFrame + v)) << "code " << code << " bank " << r.pictureGroup
                                                                     << " frame " << kFirstVariantFrame + v;
    }
}

TEST_F(StarterTerrainBanks, HoldTheEdgeFramesOfEveryCodeThatLaysEdges)
{
    int lowest = 1 << 30;
    for (int code = 0; code < kTerrainCodes; ++code)
        if (TerrainCode(code).edgeRank >= 0) lowest = std::min(lowest, Rank(TerrainCode(code)));
    std::set<int> edgeBanks;
    for (int code = 0; code < kTerrainCodes; ++code) {
        const TerrainCodeRecord& r = TerrainCode(code);
        if (r.edgeRank < 0 || Rank(r) <= lowest) continue;  // ranks above no code: lays nothing
        // On the same class the family's picture code, on a higher class the code's own.
        edgeBanks.insert(TerrainCode(r.familyBase >= 0 ? r.familyBase : code).pictureGroup);
        if (r.heightClass > 0) edgeBanks.insert(r.pictureGroup);
    }
    for (int bank : edgeBanks)
        for (int f = 0; f < kEdgeFrameCount; ++f) EXPECT_TRUE(Has(bank, f)) << "bank " << bank << " frame " << f;
}

TEST_F(StarterTerrainBanks, EdgeFramesCoverTheSidesOfTheEdgeMasks)
{
    ASSERT_EQ(starter::kTerrainEdgeFrames, kEdgeFrameCount);
    for (int f = 0; f < kEdgeFrameCount; ++f)
        EXPECT_EQ(starter::TerrainEdgeMasks()[std::size_t(f)], EdgeMaskTable[std::size_t(f)]) << "frame " << f;
}

TEST_F(StarterTerrainBanks, StreamMouthsHaveAFrameForEveryStreamPiece)
{
    for (int bank : {34, 78})
        for (int f = 0; f <= 22; ++f) EXPECT_TRUE(Has(bank, f)) << bank << " " << f;
}

// A large building's picture roofs the hexes the building pass marks for its
// frame, so the flags the pass sets are the buildings a player sees. The
// anchor is on an odd row, where the middle row keeps its columns.
TEST_F(StarterTerrainBanks, LargeBuildingPicturesRoofTheHexesOfTheirFootprints)
{
    constexpr int kColumnPitch = 52, kRowPitch = 44, kHalfColumn = 26, kCentreX = 26, kCentreY = 28;
    const int wooden = TerrainCode(TerrainCodes::LargeWoodenBuildings).pictureGroup;
    const int stone = TerrainCode(TerrainCodes::LargeStoneBuildings).pictureGroup;
    for (const auto& [bank, frames, firstRow] : {std::tuple{wooden, 9, 0}, std::tuple{stone, 47, 9}})
        for (int f = 0; f < frames; ++f) {
            const fmt::Shape8& s = banks_.at(bank).at(std::size_t(f));
            const auto& row = BuildingFootprintTable[std::size_t(firstRow + f)];
            for (int k = 0; k < kFootprintCells; ++k) {
                const int r = k / 4;
                // A little right of the hex's centre: the middle row's first hex lies half off the picture.
                const int x = (k % 4) * kColumnPitch - (r == 1 ? kHalfColumn : 0) + kCentreX + 8, y = r * kRowPitch + kCentreY;
                const bool roofed = x < s.width && y < s.height && s.mask[std::size_t(y * s.width + x)] != 0;
                EXPECT_EQ(roofed, row[std::size_t(k)] == 1) << "bank " << bank << " frame " << f << " cell " << k;
            }
        }
}

// The share of a bank's drawn ground pixels that lie in a colour ramp.
double ShareInRamp(const fmt::ShapeSheet& sheet, int lo, int hi)
{
    long in = 0, all = 0;
    for (const fmt::Shape8& f : sheet)
        for (std::size_t k = 0; k < f.pixels.size(); ++k) {
            if (f.mask[k] == 0) continue;
            ++all;
            in += f.pixels[k] >= lo && f.pixels[k] < hi;
        }
    return all == 0 ? 0.0 : static_cast<double>(in) / static_cast<double>(all);
}

// The winter marsh along January streams lies on snow, the summer marsh on
// green ground: each bank is drawn in its own season's ramp.
TEST_F(StarterTerrainBanks, WinterMarshIsDrawnOnSnow)
{
    const int winter = TerrainCode(TerrainCodes::WinterStreamMarsh).pictureGroup;
    const int summer = TerrainCode(TerrainCodes::StreamMarsh).pictureGroup;
    const int snow = TerrainCode(TerrainCodes::WinterGround).pictureGroup;
    ASSERT_NE(winter, summer);
    EXPECT_GT(ShareInRamp(banks_.at(winter), 96, 112), 0.5) << "bank " << winter;
    EXPECT_GT(ShareInRamp(banks_.at(snow), 96, 112), 0.5);
    EXPECT_LT(ShareInRamp(banks_.at(summer), 96, 112), 0.2) << "bank " << summer;
}

} // namespace
