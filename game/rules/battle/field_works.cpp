/*
 * Lets a side spend build points on field works and take them back. Every command passes MayWork
 * first, then checks what the hex already holds, and only then changes the points, the map arrays
 * and the object records together. Minefields and wire share one range of objects and dragon's
 * teeth have another, both searched by WorksObjectAt. For mines and teeth the object's
 * TurretFacing holds the strength, which rises or falls by 10 for each point. The gMine, gWire and
 * gDragon arrays mirror the objects by hex and must change with them.
 */
#include "game/rules/battle/field_works.h"

#include <algorithm>

#include "game/core/numbers/random.h"

#include "game/data/battle/deployment_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/placement_services.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_passes.h"

namespace {

constexpr int kUserCampaign = 3;
constexpr std::int16_t kLevelStrength = 10;
constexpr std::uint32_t kBuildings = Terrain::StoneBuilding | Terrain::WoodBuilding;

bool ValidSide(std::int16_t side) { return side == 0 || side == 1; }

bool OnBuildHex(std::int16_t x, std::int16_t y)
{
    // Column 0 is refused but row 0 is allowed.
    return x >= 1 && x < kMapColumns && y >= 0 && y < kMapRows;
}

std::uint32_t Flags(int i) { return static_cast<std::uint32_t>(gBlock[i].TerrainFlags); }

bool Trench(int i) { return (Flags(i) & Terrain::Trench) != 0; }

// The common gate of every works command: a side, a chosen hex, the own half.
bool MayWork(std::int16_t side, std::int16_t x, std::int16_t y)
{
    // The side is tested on its own because InOwnHalf accepts any side in the editor, and the
    // commands go on to index BuildPoints with it.
    return ValidSide(side) && OnBuildHex(x, y) && InOwnHalf(side, x);
}

void Spend(std::int16_t side) { --BuildPoints[side]; }
void Refund(std::int16_t side) { ++BuildPoints[side]; }

void PlaceWork(std::int16_t object, std::int16_t side, std::int16_t x, std::int16_t y, std::uint8_t hidden)
{
    PlaceMapObject(object, x, y);
    MapObjectRecord& o = gLoc[object];
    o.Side = side;
    o.HullFacing = 5;
    o.Hidden = hidden;
}

std::int16_t TeethPicture(std::int16_t strength)
{
    // Strengths of 10 to 19 draw from the pictures starting at 1421, and 20 or more from those
    // starting at 1423.
    const std::int16_t first = strength / kLevelStrength >= 2 ? 1423 : 1421;
    return static_cast<std::int16_t>(first + Random(2));
}

bool IsWire(const MapObjectRecord& o) { return o.HullPicture == kWirePicture; }

} // namespace

std::int16_t MinefieldPicture(std::int16_t strength)
{
    // Strength 35 is level 3, picture 1428; from 40 on the picture stays at 1429, and anything
    // below 10 still shows level 1.
    const int level = std::clamp(strength / kLevelStrength, 1, 4);
    return static_cast<std::int16_t>(kMinefieldPicture + level - 1);
}

std::int16_t BuildLine(std::int16_t side)
{
    std::int16_t line = static_cast<std::int16_t>(MapWidth / 2);
    if (gCampNum == kUserCampaign && UserCampaignDeploymentLine(side) != 0) line = UserCampaignDeploymentLine(side);
    // On a map 60 columns wide the line stays within 5 to 55. The inner max keeps the upper bound
    // from falling below 5 on very narrow maps, since std::clamp needs its bounds in order.
    return static_cast<std::int16_t>(std::clamp<int>(line, 5, std::max(5, static_cast<int>(MapWidth) - 5)));
}

bool InOwnHalf(std::int16_t side, std::int16_t x)
{
    if (InScenarioEditor) return true;
    if (!ValidSide(side)) return false;
    const std::int16_t line = BuildLine(side);
    // The line's own column counts for both sides, so either may build there.
    return ScenarioState.HomeEdge[side] == 0 ? x <= line : x >= line;
}

std::int16_t WorksObjectAt(int first, int count, std::int16_t x, std::int16_t y, bool orFree)
{
    std::int16_t freeSlot = -1;
    for (int n = first; n < first + count; ++n) {
        const MapObjectRecord& o = gLoc[n];
        if (o.X == x && o.Y == y) return static_cast<std::int16_t>(n);
        // A free slot is only remembered, because the hex's own object may still come later in the
        // range. Returning early here could give one hex two objects.
        if (o.X < 1 && o.Y < 1) freeSlot = static_cast<std::int16_t>(n);
    }
    return orFree ? freeSlot : std::int16_t{-1};
}

bool AddMinefield(std::int16_t side, std::int16_t x, std::int16_t y)
{
    if (!MayWork(side, x, y) || BuildPoints[side] == 0) return false;
    const int i = HexIndex(x, y);
    if (gWire[i] != 0 || Trench(i)) return false;
    const std::int16_t n = WorksObjectAt(kMineWireObjects, kMineWireObjectCount, x, y, true);
    if (n < 0) return false;
    MapObjectRecord& o = gLoc[n];
    // This must be known before PlaceWork writes the coordinates, after which every slot would
    // seem to be on the hex.
    const bool here = o.X == x && o.Y == y;
    // A freed slot may still hold an old strength, so a new field starts from 0 and ends this call
    // at 10.
    if (!here) o.TurretFacing = 0;
    // Picture and strength count only for an object already on the hex; in a free slot they are
    // leftovers. A field of 890 can still grow to 900, then no further.
    if (here && (IsWire(o) || o.TurretFacing >= kMinefieldStrengthLimit)) return false;
    o.TurretFacing = static_cast<std::int16_t>(o.TurretFacing + kLevelStrength);
    gMine[i] = 1;
    gWire[i] = 0;
    Spend(side);
    PlaceWork(n, side, x, y, 1);
    o.HullPicture = MinefieldPicture(o.TurretFacing);
    o.TurretPicture = -1;
    return true;
}

bool RemoveMinefield(std::int16_t side, std::int16_t x, std::int16_t y)
{
    if (!MayWork(side, x, y)) return false;
    const int i = HexIndex(x, y);
    // A wire object keeps 1004 or 1005 in TurretFacing, which would pass the strength test below,
    // so wire hexes must be turned away here.
    if (gWire[i] != 0) return false;
    const std::int16_t n = WorksObjectAt(kMineWireObjects, kMineWireObjectCount, x, y, false);
    if (n < 0 || gLoc[n].TurretFacing < kLevelStrength) return false;
    MapObjectRecord& o = gLoc[n];
    o.TurretFacing = static_cast<std::int16_t>(o.TurretFacing - kLevelStrength);
    Refund(side);
    // A field of 10 is taken up completely and its slot freed; one of 30 drops to 20 and only
    // changes its picture.
    if (o.TurretFacing == 0) {
        RemoveMapObject(n);
        gMine[i] = 0;
        gWire[i] = 0;
    } else {
        o.HullPicture = MinefieldPicture(o.TurretFacing);
    }
    return true;
}

bool AddDragonsTeeth(std::int16_t side, std::int16_t x, std::int16_t y)
{
    if (!MayWork(side, x, y) || BuildPoints[side] == 0) return false;
    const int i = HexIndex(x, y);
    if (Trench(i)) return false;
    const std::int16_t n = WorksObjectAt(kTeethObjects, kTeethObjectCount, x, y, true);
    if (n < 0) return false;
    MapObjectRecord& o = gLoc[n];
    // A slot taken from the free ones starts at 0, while teeth already on the hex grow by another
    // 10.
    if (o.X != x || o.Y != y) o.TurretFacing = 0;
    o.TurretFacing = static_cast<std::int16_t>(o.TurretFacing + kLevelStrength);
    gDragon[i] = 1;
    Spend(side);
    PlaceWork(n, side, x, y, 0);
    o.HullPicture = TeethPicture(o.TurretFacing);
    o.TurretPicture = -1;
    // Teeth replace a building for good: RemoveDragonsTeeth does not bring it back.
    if (Flags(i) & kBuildings) {
        gPaved[i] = -1;
        // Only the building goes: the hex keeps its roads, water, trench and dug-in flags.
        gBlock[i].TerrainFlags &= ~static_cast<std::int32_t>(kBuildings);
    }
    return true;
}

bool RemoveDragonsTeeth(std::int16_t side, std::int16_t x, std::int16_t y)
{
    if (!MayWork(side, x, y)) return false;
    const std::int16_t n = WorksObjectAt(kTeethObjects, kTeethObjectCount, x, y, false);
    if (n < 0 || gLoc[n].TurretFacing < kLevelStrength) return false;
    MapObjectRecord& o = gLoc[n];
    o.TurretFacing = static_cast<std::int16_t>(o.TurretFacing - kLevelStrength);
    Refund(side);
    if (o.TurretFacing == 0) {
        RemoveMapObject(n);
        gDragon[HexIndex(x, y)] = 0;
    } else {
        o.HullPicture = TeethPicture(o.TurretFacing);
    }
    return true;
}

bool AddBarbedWire(std::int16_t side, std::int16_t x, std::int16_t y)
{
    if (!MayWork(side, x, y) || BuildPoints[side] == 0) return false;
    const int i = HexIndex(x, y);
    if (gMine[i] != 0 || gWire[i] != 0 || Trench(i)) return false;
    // Asked without free slots, the search tells whether the hex is already taken. The second
    // search can then only return a free slot or -1.
    if (WorksObjectAt(kMineWireObjects, kMineWireObjectCount, x, y, false) >= 0) return false;
    const std::int16_t n = WorksObjectAt(kMineWireObjects, kMineWireObjectCount, x, y, true);
    if (n < 0 || !IsHexFreeForPlacement(x, y)) return false;
    MapObjectRecord& o = gLoc[n];
    // Wire has no strength, so the field takes one of two fixed values here, 1005 for rolls above
    // 80.
    o.TurretFacing = Random(99) > 80 ? 1005 : 1004;
    gMine[i] = 0;
    gWire[i] = 1;
    Spend(side);
    PlaceWork(n, side, x, y, 0);
    o.HullPicture = kWirePicture;
    o.TurretPicture = -1;
    return true;
}

bool RemoveBarbedWire(std::int16_t side, std::int16_t x, std::int16_t y)
{
    if (!MayWork(side, x, y)) return false;
    const int i = HexIndex(x, y);
    if (gMine[i] != 0 || gWire[i] == 0) return false;
    const std::int16_t n = WorksObjectAt(kMineWireObjects, kMineWireObjectCount, x, y, false);
    if (n < 0) return false;
    MapObjectRecord& o = gLoc[n];
    o.TurretFacing = 0;
    Refund(side);
    RemoveMapObject(n);
    gMine[i] = 0;
    gWire[i] = 0;
    // Clearing the picture keeps IsWire from matching the freed slot.
    o.HullPicture = -1;
    o.TurretPicture = -1;
    return true;
}

bool RemoveFireTrench(std::int16_t side, std::int16_t x, std::int16_t y)
{
    if (!MayWork(side, x, y)) return false;
    const int i = HexIndex(x, y);
    if (!Trench(i)) return false;
    gBlock[i].TerrainFlags &= ~static_cast<std::int32_t>(Terrain::Trench);
    gRiver[i] = -1;
    // The rebuild calls are given no hex, so the trench flag and gRiver must already be cleared
    // when they run.
    RemapTerrainPictures();
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
    Refund(side);
    return true;
}
