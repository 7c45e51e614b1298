#include "game/rules/map/move_cost.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <algorithm>

#include "game/core/shell/state_resets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/class_sets.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/map_sides.h"
#include "game/rules/map/terrain_flags.h"
#include "game/data/map/map_bounds.h"
#include "game/rules/units/unit_status.h"

namespace {
constexpr std::int16_t X = kImpassable;
}

const CostTable ClearCost = {2, 3, 2, 2, X, X, 2, X};
const CostTable FieldCost = {2, 4, 2, 2, X, X, 2, X};
const CostTable TreesExtra = {1, 6, 4, 2, X, X, 2, X};
const CostTable StreamCost = {6, 28, 21, 18, 2, 2, 3, X};
const CostTable StoneBuildingCost = {3, 18, 15, 12, X, X, 15, X};
const CostTable WoodBuildingCost = {3, 14, 12, 10, X, X, 12, X};
const CostTable SecondaryRoadCost = {1, 1, 1, 1, X, X, 1, X};
const CostTable PavedRoadCost = {1, 1, 1, 1, X, X, 1, X};
const CostTable WoodBridgeCost = {1, 1, 1, 1, X, 2, 1, X};
const CostTable StoneBridgeCost = {1, 1, 1, 1, X, 2, 1, X};
const CostTable SwampCost = {3, 12, 9, 6, 2, 2, 4, X};
const CostTable RoughCost = {3, 11, 8, 5, X, X, 9, X};

RangeFromHexState RangeFromHex;

namespace {
const battle_reset::Registrar kReset([] { RangeFromHex = RangeFromHexState{}; });
} // namespace

namespace {

using namespace Terrain;

bool PlayedByComputer(int side) { return side == ControlMode || ControlMode == 3; }

std::int16_t WireExtra(const UnitRecord& u)
{
    switch (u.MoveClass) {
    case MoveFoot: return 24;
    case MoveSoftWheeled: return 60;
    case MoveWheeledArmour: return u.LoadCost < 15 ? 40 : 30;
    case MoveTracked: return u.LoadCost < 15 ? 25 : u.LoadCost < 25 ? 15 : 10;
    default: return 0;
    }
}

// A boat on a road, or any table entry marked impassable, can still pick up
// crowding and obstacle extras on top of 19999. Every caller reads 19999 as
// "cannot enter", so the result never goes past it.
std::int16_t Capped(int c) { return static_cast<std::int16_t>(c > kImpassable ? kImpassable : c); }

}  // namespace

std::int16_t DemolitionChargeAtHex(std::int16_t side, std::int16_t x, std::int16_t y)
{
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        if (u.UnitClass != kDemolitionClass || u.InUse == 0 || gLoc[i].X != x || gLoc[i].Y != y)
            continue;
        if (u.Side == side || gLoc[i].Hidden == 0)
            return 1;
    }
    return 0;
}

MoveCostPricer::MoveCostPricer(std::int16_t unit, bool cacheCharges) : unit_(unit), cached_(false)
{
    const UnitRecord& u = gUnit[unit];
    side_ = u.Side;
    class_ = u.UnitClass;
    mc_ = u.MoveClass > MoveAircraft ? std::uint8_t{MoveAircraft} : u.MoveClass;
    sw_ = u.SwimSpeed;
    computer_ = PlayedByComputer(side_);
    hover_ = class_ == kHovercraftClass;
    cycle_ = IsCycleOrWagonClass(class_);
    ski_ = IsClass162To169(unit);
    flying_ = u.IsAircraft != 0;
    checkCharges_ = computer_ && !IsEngineerClass(unit);
    wireBarred_ = IsWireBarredClass(class_);
    commando_ = IsCommandoClass(class_);
    aircraftClass_ = IsAircraftClass(class_);
    defending_ = side_ < 2 && ScenarioState.Mission[side_] == 3;
    wireExtra_ = static_cast<std::int16_t>(WireExtra(u) + (class_ == 24 ? 5 : 0));
    if (cacheCharges && checkCharges_) {
        cached_ = true;
        std::memset(charges_, 0, sizeof charges_);
        for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
            const UnitRecord& d = gUnit[i];
            const MapObjectRecord& o = gLoc[i];
            if (d.UnitClass == kDemolitionClass && d.InUse != 0 && IsInMapArrays(o.X, o.Y) &&
                (d.Side == side_ || o.Hidden == 0)) {
                int index = HexIndex(o.X, o.Y);
                charges_[index >> 6] |= std::uint64_t{1} << (index & 63);
            }
        }
    }
}

bool MoveCostPricer::DemolitionChargeAt(std::int16_t x, std::int16_t y) const
{
    if (!cached_)
        return DemolitionChargeAtHex(side_, x, y) == 1;
    int index = HexIndex(x, y);
    return (charges_[index >> 6] >> (index & 63)) & 1;
}

// Ground level of the hex the unit comes from; a unit off the map climbs nothing.
std::int16_t MoveCostPricer::FromLevel(std::uint8_t movingNow) const
{
    int fx = gLoc[unit_].X, fy = gLoc[unit_].Y;
    if (RangeFromHex.Set != 0 && movingNow == 0) {
        fx = RangeFromHex.X;
        fy = RangeFromHex.Y;
    }
    return IsInMapArrays(fx, fy) ? gBlock[HexIndex(fx, fy)].Level : INT16_MAX;
}

std::int16_t MoveCostPricer::Cost(std::int16_t x, std::int16_t y, std::uint8_t movingNow) const
{
    // The column is not a rule of the cost, but it must stay inside the planes.
    if (!IsInMapArrays(x, y))
        return kImpassable;
    const int index = HexIndex(x, y);
    const UnitRecord& u = gUnit[unit_];
    const HexCell& cell = gBlock[index];
    const std::uint32_t flags = static_cast<std::uint32_t>(cell.TerrainFlags);
    const std::int16_t tile = gTerId[index];
    const int mc = mc_;

    int crowd = HexUnitCount[index];
    if (computer_ && crowd > 3)
        crowd = 4 * crowd + 6;
    if (gTerrain[index] == 0 || y < 1 || y > MapHeight - 2)
        return kImpassable;
    if (gDragon[index] == 1 && ((mc > 0 && !flying_) || hover_))
        return kImpassable;
    const bool wired = gWire[index] == 1;
    int extra = wired && !flying_ ? wireExtra_ : 0;
    if (checkCharges_ && DemolitionChargeAt(x, y))
        extra += 20;
    if (wired && wireBarred_)
        return kImpassable;
    if (mc == MoveFoot && wired && !flying_)
        extra = commando_ ? 4 : 12;
    if (aircraftClass_)
        return 1;
    if ((gMineDetect[index] == 1 || (defending_ && gMine[index] == 1)) && !hover_)
        return Capped(crowd + extra + 10);

    if ((tile == 40 || (flags & Water)) && sw_ > 0) {
        if (flags & RoadOrBridge) {
            int c = crowd + extra + 1 + ((flags & Hole) ? 1 : 0);
            if (mc == MoveBoat || mc == MoveAssaultBoat || hover_)
                c += 6;
            return Capped(c);
        }
        if (hover_)
            return Capped(crowd + 1);
        return Capped(crowd + extra + (u.MovesUsed >= sw_ ? 9 : 1));
    }
    if (tile >= 230 && tile <= 245) {
        if (hover_)
            return Capped(crowd + extra + 1);
        if (sw_ == 0)
            return Capped(crowd + extra + 5);
        return Capped(crowd + extra + (u.MovesUsed < sw_ ? 2 : 5));
    }
    const bool trees = (flags & Trees) != 0;
    if (trees && hover_)
        return kImpassable;

    if (flags & (SecondaryRoad | PavedRoad | WoodBridge | StoneBridge | Tramlines | Railway | PavedArea)) {
        int c = 0;
        if (flags & SecondaryRoad)
            c = SecondaryRoadCost[mc];
        else if (flags & (PavedRoad | Tramlines))
            c = PavedRoadCost[mc];
        else if (flags & WoodBridge)
            c = WoodBridgeCost[mc];
        else if (flags & (StoneBridge | PavedArea))
            c = StoneBridgeCost[mc];
        if (flags & StoneBuilding)
            c = StoneBuildingCost[mc];
        else if (flags & WoodBuilding)
            c = WoodBuildingCost[mc];
        if (hover_) {
            if (flags & (StoneBuilding | WoodBuilding))
                return kImpassable;
            c = 1;
        }
        if (flags & Hole)
            c += 1;
        if (c > 0) {
            if ((flags & Slope) && FromLevel(movingNow) < cell.Level)
                c += hover_ ? 4 : 1;
            if (flags & Railway)
                c += u.IsVehicle != 0 ? 2 : 1;
            if (ScenarioState.Season > 1 && c < 4 && !hover_)
                c += 1;
            return Capped(c + crowd + extra);
        }
    }

    // Foot units on impassable ground are priced by the ground itself: the
    // water and swimmer tests below are not theirs to pass through.
    const bool footOnImpassable = (flags & Impassable) && !flying_;
    if (footOnImpassable) {
        if (hover_)
            return kImpassable;
        if (flags & (Railway | Tramlines | RoadOrBridge))
            return Capped(extra + ((flags & Hole) ? 20 : 3));
        if (mc > 0 || class_ == 3 || class_ == 49 || class_ == 150 || class_ == 187 || class_ == 188)
            return kImpassable;
        if (class_ == 172 || class_ == 179 || class_ == 182)
            return Capped(extra + 20);
    }
    if (!footOnImpassable && (flags & Water) && sw_ == 0) {
        if (hover_)
            return Capped(crowd + extra + 1);
        if (cell.Level >= -1)
            return Capped(crowd + extra + 9);
        if (!(u.CarriesBoat != 0 && movingNow == 0))
            return kImpassable;
    }
    if (!footOnImpassable && sw_ > 0 && u.Speed == 0 && !(flags & Water) && movingNow == 0)
        return Capped(crowd + extra + 5);

    const bool wheelsOrTracks = mc > 0 || cycle_;
    int c;
    if ((flags & Water) && sw_ > 0) {
        c = hover_ ? 1 : 2;
    } else if (flags & Rough) {
        c = hover_ ? 6 : RoughCost[mc];
    } else if (flags & Hedgerow) {
        if (hover_)
            return kImpassable;
        c = RoughCost[mc] + 2;
        if (wheelsOrTracks)
            c = RoughCost[mc] + 6;
        if (mc == MoveSoftWheeled || cycle_)
            c = RoughCost[mc] + 12;
        else if (mc == MoveWheeledArmour)
            c = RoughCost[mc] + 9;
    } else if (flags & (StoneBuilding | WoodBuilding)) {
        if (hover_)
            return kImpassable;
        c = (flags & StoneBuilding) ? StoneBuildingCost[mc] : WoodBuildingCost[mc];
    } else if (flags & Stream) {
        const ScenarioRecord& s = ScenarioState;
        if (hover_) {
            c = 4;
        } else if (s.Season == 2 && s.Theme != 3 && s.Month < 3) {
            c = ClearCost[mc] + (cell.Level < -1 ? 1 : 0);
        } else {
            c = StreamCost[mc];
            if (cell.Level == -1)
                c = c / 2 < 2 ? 2 : c / 2;
        }
    } else if (tile == 431) {
        c = hover_ ? 4 : ClearCost[mc] + 1;
    } else if (flags & Swamp) {
        c = hover_ ? 2 : SwampCost[mc];
    } else if (flags & VolcanicSand) {
        c = hover_ ? 2 : StreamCost[mc];
    } else if (flags & Mud) {
        if (hover_)
            c = 2;
        else if (!wheelsOrTracks)
            c = SwampCost[mc] + 1;
        else if (mc == MoveSoftWheeled || cycle_)
            c = SwampCost[mc] + 18;
        else if (mc == MoveWheeledArmour || class_ == 167)
            c = SwampCost[mc] + 12;
        else
            c = SwampCost[mc] + 8;
    } else if (flags & Trench) {
        c = wheelsOrTracks ? RoughCost[mc] + 13 : RoughCost[mc] + 1;
        if (hover_)
            c += 12;
    } else if (flags & Field) {
        c = hover_ ? 2 : FieldCost[mc];
    } else if (flags & Impassable) {
        c = RoughCost[mc] + (commando_ ? 1 : 3);
    } else {
        c = hover_ ? 2 : ClearCost[mc];
    }

    if ((flags & Slope) && FromLevel(movingNow) < cell.Level)
        c += hover_ ? 4 : 1;
    if (flags & SoftSand) {
        if (hover_) {
            c += 1;
        } else {
            if (wheelsOrTracks)
                c += 3;
            if (mc == MoveFoot || mc == MoveSoftWheeled || cycle_)
                c += 1;
            if (class_ == 172 || class_ == 179)
                c += 1;
        }
    }
    if (trees)
        c += TreesExtra[mc];
    if (ScenarioState.Season > 1 && c < 4 && !hover_ && !(flags & (Grass | Clear)) && !ski_)
        c += 1;
    if (flags & Snowdrifts)
        c += wheelsOrTracks && !ski_ ? 3 : 1;
    if (flags & Hole)
        c += hover_ ? 2 : 1;
    if (hover_ && extra > 0)
        return kImpassable;
    return Capped(c + crowd + extra);
}

std::int16_t HexMoveCost(std::int16_t x, std::int16_t y, std::int16_t unit, std::uint8_t movingNow)
{
    if (unit < 0 || unit >= kMaxUnits)
        return kImpassable;
    return MoveCostPricer(unit, false).Cost(x, y, movingNow);
}

namespace {

// Shared by every memo: the price of each hex for the memo in use, -1 where
// not yet priced. A new memo forgets all of it (one search or fill at a time).
std::int16_t MemoCost[kHexes];

}  // namespace

MoveCostMemo::MoveCostMemo(std::int16_t unit, bool fromHexFixed)
    : price_(unit, true), fromHexFixed_(fromHexFixed), costs_(MemoCost)
{
    std::fill(std::begin(MemoCost), std::end(MemoCost), std::int16_t{-1});
}

std::int16_t MoveCostMemo::Price(std::int16_t x, std::int16_t y) const
{
    if (!IsInMapArrays(x, y))
        return kImpassable;
    // Pricing has no effects, so a whole run of eight rows of the column is
    // priced at once: the planes store columns contiguously, and a search
    // soon asks for the rows around the one it asked for. Slope hexes stay
    // unpriced where the hex they are entered from may change.
    const int first = y & ~7, last = std::min(first + 7, kMapRows - 1);
    for (int r = first; r <= last; ++r) {
        const int index = HexIndex(x, r);
        if (costs_[index] >= 0 ||
            (!fromHexFixed_ && (static_cast<std::uint32_t>(gBlock[index].TerrainFlags) & Terrain::Slope)))
            continue;
        costs_[index] = price_.Cost(x, static_cast<std::int16_t>(r), 0);
    }
    const std::int16_t c = costs_[HexIndex(x, y)];
    return c >= 0 ? c : price_.Cost(x, y, 0);
}
