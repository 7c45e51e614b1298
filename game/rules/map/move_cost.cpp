#include "game/rules/map/move_cost.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "game/core/shell/state_resets.h"

#include "game/data/map/map_bounds.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/terrain_code_names.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/map_sides.h"
#include "game/rules/map/terrain_flags.h"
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
    wireExtra_ = static_cast<std::int16_t>(WireExtra(u) + (class_ == kHalftrackClass ? 5 : 0));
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

namespace {

// A step's answer that leaves the hex to the steps after it.
constexpr int kNoPrice = -1;
// Beyond this many units in a hex the computer prices the crowd steeply.
constexpr int kComputerCrowdLimit = 3;
constexpr int kChargeExtra = 20;
constexpr int kKnownMinefieldCost = 10;
constexpr int kFootWireExtra = 12, kCommandoWireExtra = 4;
// A swimmer that has used its swimming moves pays this for more water.
constexpr int kSwimmerTiredCost = 9;
constexpr int kPaddyWadingCost = 5;
constexpr int kSlopeClimb = 1, kHoverSlopeClimb = 4;
// Ground below -1 is deep water; -1 is a ford or shallows.
constexpr int kShallowLevel = -1;
// Foot units on impassable ground: along a line feature, or through it.
constexpr int kImpassableLineCost = 3, kImpassableHoleCost = 20, kImpassableBicycleCost = 20;
// Season above 1 (winter) adds one to cheap hexes.
constexpr int kSummerSeasons = 1, kWinterCheapLimit = 4;

// Bicycle troops and pack animals, which may cross impassable ground slowly.
constexpr ClassGroup kBicycleOrPackClasses{172, 179, 182};
constexpr ClassGroup kBicycleClasses{172, 179};

bool WinterStream(const ScenarioRecord& s) { return s.Season == 2 && s.Theme != 3 && s.Month < 3; }

}  // namespace

// The facts of the hex being priced and the extras gathered so far.
struct MoveCostPricer::Hex {
    const HexCell& cell;
    std::uint32_t flags;
    std::int16_t tile;
    int mc;
    int crowd;
    int extra;
    std::uint8_t movingNow;
};

// Wire and the demolition charges the computer avoids; kNoPrice or a final price.
int MoveCostPricer::ObstacleExtras(Hex& h, int index, std::int16_t x, std::int16_t y) const
{
    const bool wired = gWire[index] == 1;
    h.extra = wired && !flying_ ? wireExtra_ : 0;
    if (checkCharges_ && DemolitionChargeAt(x, y))
        h.extra += kChargeExtra;
    if (wired && wireBarred_)
        return kImpassable;
    if (h.mc == MoveFoot && wired && !flying_)
        h.extra = commando_ ? kCommandoWireExtra : kFootWireExtra;
    if (aircraftClass_)
        return 1;
    if ((gMineDetect[index] == 1 || (defending_ && gMine[index] == 1)) && !hover_)
        return h.crowd + h.extra + kKnownMinefieldCost;
    return kNoPrice;
}

// A swimmer in water and anyone in rice paddies.
int MoveCostPricer::WaterOrPaddyPrice(const Hex& h) const
{
    const UnitRecord& u = gUnit[unit_];
    if ((h.tile == TerrainCodes::Water || (h.flags & Water)) && sw_ > 0) {
        if (h.flags & RoadOrBridge) {
            int c = h.crowd + h.extra + 1 + ((h.flags & Hole) ? 1 : 0);
            if (h.mc == MoveBoat || h.mc == MoveAssaultBoat || hover_)
                c += 6;
            return c;
        }
        if (hover_)
            return h.crowd + 1;
        return h.crowd + h.extra + (u.MovesUsed >= sw_ ? kSwimmerTiredCost : 1);
    }
    if (IsRicePaddyCode(h.tile)) {
        if (hover_)
            return h.crowd + h.extra + 1;
        if (sw_ == 0)
            return h.crowd + h.extra + kPaddyWadingCost;
        return h.crowd + h.extra + (u.MovesUsed < sw_ ? 2 : kPaddyWadingCost);
    }
    return kNoPrice;
}

// Roads, bridges, rails and paved ground; a building on the road prices it.
int MoveCostPricer::RoadPrice(const Hex& h) const
{
    const std::uint32_t flags = h.flags;
    const int mc = h.mc;
    if (!(flags & (SecondaryRoad | PavedRoad | WoodBridge | StoneBridge | Tramlines | Railway | PavedArea)))
        return kNoPrice;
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
    if (c <= 0)
        return kNoPrice;
    if ((flags & Slope) && FromLevel(h.movingNow) < h.cell.Level)
        c += hover_ ? kHoverSlopeClimb : kSlopeClimb;
    if (flags & Railway)
        c += gUnit[unit_].IsVehicle != 0 ? 2 : 1;
    if (ScenarioState.Season > kSummerSeasons && c < kWinterCheapLimit && !hover_)
        c += 1;
    return c + h.crowd + h.extra;
}

// What keeps a unit out or holds it at a price before the ground is read:
// impassable ground for those on foot, water for non-swimmers, a swimmer
// that has not started moving.
int MoveCostPricer::BarrierPrice(const Hex& h) const
{
    const UnitRecord& u = gUnit[unit_];
    const std::uint32_t flags = h.flags;
    // Foot units on impassable ground are priced by the ground itself: the
    // water and swimmer tests below are not theirs to pass through.
    const bool footOnImpassable = (flags & Impassable) && !flying_;
    if (footOnImpassable) {
        if (hover_)
            return kImpassable;
        if (flags & (Railway | Tramlines | RoadOrBridge))
            return h.extra + ((flags & Hole) ? kImpassableHoleCost : kImpassableLineCost);
        if (h.mc > 0 || MountedClasses(class_))
            return kImpassable;
        if (kBicycleOrPackClasses(class_))
            return h.extra + kImpassableBicycleCost;
        return kNoPrice;
    }
    if ((flags & Water) && sw_ == 0) {
        if (hover_)
            return h.crowd + h.extra + 1;
        if (h.cell.Level >= kShallowLevel)
            return h.crowd + h.extra + 9;
        if (!(u.CarriesBoat != 0 && h.movingNow == 0))
            return kImpassable;
    }
    if (sw_ > 0 && u.Speed == 0 && !(flags & Water) && h.movingNow == 0)
        return h.crowd + h.extra + 5;
    return kNoPrice;
}

// The ground's own cost, by the first kind of ground the hex has; kImpassable
// where a hovercraft cannot go.
int MoveCostPricer::GroundCost(const Hex& h) const
{
    const std::uint32_t flags = h.flags;
    const int mc = h.mc;
    const bool wheelsOrTracks = mc > 0 || cycle_;
    if ((flags & Water) && sw_ > 0)
        return hover_ ? 1 : 2;
    if (flags & Rough)
        return hover_ ? 6 : RoughCost[mc];
    if (flags & Hedgerow) {
        if (hover_)
            return kImpassable;
        if (mc == MoveSoftWheeled || cycle_)
            return RoughCost[mc] + 12;
        if (mc == MoveWheeledArmour)
            return RoughCost[mc] + 9;
        return RoughCost[mc] + (wheelsOrTracks ? 6 : 2);
    }
    if (flags & (StoneBuilding | WoodBuilding)) {
        if (hover_)
            return kImpassable;
        return (flags & StoneBuilding) ? StoneBuildingCost[mc] : WoodBuildingCost[mc];
    }
    if (flags & Stream) {
        if (hover_)
            return 4;
        if (WinterStream(ScenarioState))
            return ClearCost[mc] + (h.cell.Level < kShallowLevel ? 1 : 0);
        const int c = StreamCost[mc];
        if (h.cell.Level == kShallowLevel)
            return c / 2 < 2 ? 2 : c / 2;
        return c;
    }
    if (h.tile == TerrainCodes::ThickIce)
        return hover_ ? 4 : ClearCost[mc] + 1;
    if (flags & Swamp)
        return hover_ ? 2 : SwampCost[mc];
    if (flags & VolcanicSand)
        return hover_ ? 2 : StreamCost[mc];
    if (flags & Mud) {
        if (hover_)
            return 2;
        if (!wheelsOrTracks)
            return SwampCost[mc] + 1;
        if (mc == MoveSoftWheeled || cycle_)
            return SwampCost[mc] + 18;
        if (mc == MoveWheeledArmour || class_ == kSnowVehicleClass)
            return SwampCost[mc] + 12;
        return SwampCost[mc] + 8;
    }
    if (flags & Trench)
        return (wheelsOrTracks ? RoughCost[mc] + 13 : RoughCost[mc] + 1) + (hover_ ? 12 : 0);
    if (flags & Field)
        return hover_ ? 2 : FieldCost[mc];
    if (flags & Impassable)
        return RoughCost[mc] + (commando_ ? 1 : 3);
    return hover_ ? 2 : ClearCost[mc];
}

// What the ground's features add on top of its cost.
int MoveCostPricer::GroundExtras(const Hex& h, int c) const
{
    const std::uint32_t flags = h.flags;
    const int mc = h.mc;
    const bool wheelsOrTracks = mc > 0 || cycle_;
    if ((flags & Slope) && FromLevel(h.movingNow) < h.cell.Level)
        c += hover_ ? kHoverSlopeClimb : kSlopeClimb;
    if (flags & SoftSand) {
        if (hover_) {
            c += 1;
        } else {
            if (wheelsOrTracks)
                c += 3;
            if (mc == MoveFoot || mc == MoveSoftWheeled || cycle_)
                c += 1;
            if (kBicycleClasses(class_))
                c += 1;
        }
    }
    if (flags & Trees)
        c += TreesExtra[mc];
    if (ScenarioState.Season > kSummerSeasons && c < kWinterCheapLimit && !hover_ && !(flags & (Grass | Clear)) &&
        !ski_)
        c += 1;
    if (flags & Snowdrifts)
        c += wheelsOrTracks && !ski_ ? 3 : 1;
    if (flags & Hole)
        c += hover_ ? 2 : 1;
    return c;
}

std::int16_t MoveCostPricer::Cost(std::int16_t x, std::int16_t y, std::uint8_t movingNow) const
{
    // The column is not a rule of the cost, but it must stay inside the planes.
    if (!IsInMapArrays(x, y))
        return kImpassable;
    const int index = HexIndex(x, y);
    Hex h{gBlock[index], static_cast<std::uint32_t>(gBlock[index].TerrainFlags), gTerId[index], mc_,
          HexUnitCount[index], 0, movingNow};
    if (computer_ && h.crowd > kComputerCrowdLimit)
        h.crowd = 4 * h.crowd + 6;
    if (gTerrain[index] == 0 || y < 1 || y > LastInnerRow())
        return kImpassable;
    if (gDragon[index] == 1 && ((h.mc > 0 && !flying_) || hover_))
        return kImpassable;
    if (const int price = ObstacleExtras(h, index, x, y); price != kNoPrice)
        return Capped(price);
    if (const int price = WaterOrPaddyPrice(h); price != kNoPrice)
        return Capped(price);
    if ((h.flags & Trees) && hover_)
        return kImpassable;
    if (const int price = RoadPrice(h); price != kNoPrice)
        return Capped(price);
    if (const int price = BarrierPrice(h); price != kNoPrice)
        return Capped(price);
    // A table's impassable entry stays impassable whatever is added to it.
    const int ground = GroundCost(h);
    if (ground == kImpassable)
        return kImpassable;
    const int c = GroundExtras(h, ground);
    if (hover_ && h.extra > 0)
        return kImpassable;
    return Capped(c + h.crowd + h.extra);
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
