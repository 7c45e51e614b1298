#include "game/rules/map/move_cost.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // Every single-hex price asks this: the units' small location records
    // are scanned for the hex first, both coordinates in one word, and a
    // unit record is read only for a unit on the hex.
    static_assert(offsetof(MapObjectRecord, X) == 0 && offsetof(MapObjectRecord, Y) == 2);
    const std::uint32_t hex = static_cast<std::uint16_t>(x) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16;
    const int units = UnitCount < kMaxUnits ? UnitCount : kMaxUnits;
    const auto* loc = reinterpret_cast<const unsigned char*>(gLoc);
    for (int i = 0; i < units; ++i) {
        std::uint32_t at;
        std::memcpy(&at, loc + static_cast<std::size_t>(i) * sizeof(MapObjectRecord), sizeof at);
        if (at != hex)
            continue;
        const UnitRecord& u = gUnit[i];
        if (u.UnitClass != kDemolitionClass || u.InUse == 0)
            continue;
        if (u.Side == side || gLoc[i].Hidden == 0)
            return 1;
    }
    return 0;
}

namespace {

// A step's answer that leaves the hex to the steps after it.
constexpr int kNoPrice = -1;
// Beyond this many units in a hex the computer prices the crowd steeply.
constexpr int kComputerCrowdLimit = 3;
// Beyond the limit a computer mover weighs a crowd of n as 4n + 6.
constexpr int kComputerCrowdFactor = 4, kComputerCrowdExtra = 6;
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

MoveCostPricer::MoveCostPricer(std::int16_t unit, bool cacheCharges) : unit_(unit), cached_(false)
{
    const UnitRecord& u = gUnit[unit];
    side_ = u.Side;
    const std::uint8_t unitClass = u.UnitClass;
    f_.mc = u.MoveClass > MoveAircraft ? std::uint8_t{MoveAircraft} : u.MoveClass;
    f_.sw = u.SwimSpeed;
    f_.computer = PlayedByComputer(side_);
    f_.hover = unitClass == kHovercraftClass;
    f_.cycle = IsCycleOrWagonClass(unitClass);
    f_.ski = IsClass162To169(unit);
    f_.flying = u.IsAircraft != 0;
    f_.checkCharges = f_.computer && !IsEngineerClass(unit);
    f_.wireBarred = IsWireBarredClass(unitClass);
    f_.commando = IsCommandoClass(unitClass);
    f_.aircraftClass = IsAircraftClass(unitClass);
    f_.defending = side_ < 2 && ScenarioState.Mission[side_] == 3;
    f_.mounted = MountedClasses(unitClass);
    f_.bicycleOrPack = kBicycleOrPackClasses(unitClass);
    f_.bicycle = kBicycleClasses(unitClass);
    f_.snowVehicle = unitClass == kSnowVehicleClass;
    // A swimmer's moves and speed matter only to swimmers: other movers stay alike.
    f_.swimTired = f_.sw > 0 && u.MovesUsed >= f_.sw;
    f_.speedZero = f_.sw > 0 && u.Speed == 0;
    f_.carriesBoat = u.CarriesBoat != 0;
    f_.isVehicle = u.IsVehicle != 0;
    f_.winter = ScenarioState.Season > kSummerSeasons;
    f_.winterStream = WinterStream(ScenarioState);
    f_.wireExtra = static_cast<std::int16_t>(WireExtra(u) + (unitClass == kHalftrackClass ? 5 : 0));
    f_.lastInnerRow = LastInnerRow();
    if (cacheCharges && f_.checkCharges) {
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

bool MoveCostPricer::AnyChargeCounts() const
{
    if (!f_.checkCharges)
        return false;
    if (!cached_)
        return true;
    for (const std::uint64_t word : charges_)
        if (word != 0)
            return true;
    return false;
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
int MoveCostPricer::ObstacleExtras(Hex& h, int index, bool charge) const
{
    const bool wired = gWire[index] == 1;
    h.extra = wired && !f_.flying ? f_.wireExtra : 0;
    if (charge)
        h.extra += kChargeExtra;
    if (wired && f_.wireBarred)
        return kImpassable;
    if (h.mc == MoveFoot && wired && !f_.flying)
        h.extra = f_.commando ? kCommandoWireExtra : kFootWireExtra;
    if (f_.aircraftClass)
        return 1;
    if ((gMineDetect[index] == 1 || (f_.defending && gMine[index] == 1)) && !f_.hover)
        return h.crowd + h.extra + kKnownMinefieldCost;
    return kNoPrice;
}

// A swimmer in water and anyone in rice paddies.
int MoveCostPricer::WaterOrPaddyPrice(const Hex& h) const
{
    if ((h.tile == TerrainCodes::Water || (h.flags & Water)) && f_.sw > 0) {
        if (h.flags & RoadOrBridge) {
            int c = h.crowd + h.extra + 1 + ((h.flags & Hole) ? 1 : 0);
            if (h.mc == MoveBoat || h.mc == MoveAssaultBoat || f_.hover)
                c += 6;
            return c;
        }
        if (f_.hover)
            return h.crowd + 1;
        return h.crowd + h.extra + (f_.swimTired ? kSwimmerTiredCost : 1);
    }
    if (IsRicePaddyCode(h.tile)) {
        if (f_.hover)
            return h.crowd + h.extra + 1;
        if (f_.sw == 0)
            return h.crowd + h.extra + kPaddyWadingCost;
        return h.crowd + h.extra + (!f_.swimTired ? 2 : kPaddyWadingCost);
    }
    return kNoPrice;
}

// Roads, bridges, rails and paved ground; a building on the road prices it.
int MoveCostPricer::RoadPrice(const Hex& h) const
{
    const std::uint32_t flags = h.flags;
    const int mc = h.mc;
    if (!(flags & RoadLike))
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
    if (f_.hover) {
        if (flags & (StoneBuilding | WoodBuilding))
            return kImpassable;
        c = 1;
    }
    if (flags & Hole)
        c += 1;
    if (c <= 0)
        return kNoPrice;
    if ((flags & Slope) && FromLevel(h.movingNow) < h.cell.Level)
        c += f_.hover ? kHoverSlopeClimb : kSlopeClimb;
    if (flags & Railway)
        c += f_.isVehicle ? 2 : 1;
    if (f_.winter && c < kWinterCheapLimit && !f_.hover)
        c += 1;
    return c + h.crowd + h.extra;
}

// What keeps a unit out or holds it at a price before the ground is read:
// impassable ground for those on foot, water for non-swimmers, a swimmer
// that has not started moving.
int MoveCostPricer::BarrierPrice(const Hex& h) const
{
    const std::uint32_t flags = h.flags;
    // Foot units on impassable ground are priced by the ground itself: the
    // water and swimmer tests below are not theirs to pass through.
    const bool footOnImpassable = (flags & Impassable) && !f_.flying;
    if (footOnImpassable) {
        if (f_.hover)
            return kImpassable;
        if (flags & (Railway | Tramlines | RoadOrBridge))
            return h.extra + ((flags & Hole) ? kImpassableHoleCost : kImpassableLineCost);
        if (h.mc > 0 || f_.mounted)
            return kImpassable;
        if (f_.bicycleOrPack)
            return h.extra + kImpassableBicycleCost;
        return kNoPrice;
    }
    if ((flags & Water) && f_.sw == 0) {
        if (f_.hover)
            return h.crowd + h.extra + 1;
        if (h.cell.Level >= kShallowLevel)
            return h.crowd + h.extra + 9;
        if (!(f_.carriesBoat && h.movingNow == 0))
            return kImpassable;
    }
    if (f_.speedZero && !(flags & Water) && h.movingNow == 0)
        return h.crowd + h.extra + 5;
    return kNoPrice;
}

// The ground's own cost, by the first kind of ground the hex has; kImpassable
// where a hovercraft cannot go.
int MoveCostPricer::GroundCost(const Hex& h) const
{
    const std::uint32_t flags = h.flags;
    const int mc = h.mc;
    const bool wheelsOrTracks = mc > 0 || f_.cycle;
    if ((flags & Water) && f_.sw > 0)
        return f_.hover ? 1 : 2;
    if (flags & Rough)
        return f_.hover ? 6 : RoughCost[mc];
    if (flags & Hedgerow) {
        if (f_.hover)
            return kImpassable;
        if (mc == MoveSoftWheeled || f_.cycle)
            return RoughCost[mc] + 12;
        if (mc == MoveWheeledArmour)
            return RoughCost[mc] + 9;
        return RoughCost[mc] + (wheelsOrTracks ? 6 : 2);
    }
    if (flags & (StoneBuilding | WoodBuilding)) {
        if (f_.hover)
            return kImpassable;
        return (flags & StoneBuilding) ? StoneBuildingCost[mc] : WoodBuildingCost[mc];
    }
    if (flags & Stream) {
        if (f_.hover)
            return 4;
        if (f_.winterStream)
            return ClearCost[mc] + (h.cell.Level < kShallowLevel ? 1 : 0);
        const int c = StreamCost[mc];
        if (h.cell.Level == kShallowLevel)
            return c / 2 < 2 ? 2 : c / 2;
        return c;
    }
    if (h.tile == TerrainCodes::ThickIce)
        return f_.hover ? 4 : ClearCost[mc] + 1;
    if (flags & Swamp)
        return f_.hover ? 2 : SwampCost[mc];
    if (flags & VolcanicSand)
        return f_.hover ? 2 : StreamCost[mc];
    if (flags & Mud) {
        if (f_.hover)
            return 2;
        if (!wheelsOrTracks)
            return SwampCost[mc] + 1;
        if (mc == MoveSoftWheeled || f_.cycle)
            return SwampCost[mc] + 18;
        if (mc == MoveWheeledArmour || f_.snowVehicle)
            return SwampCost[mc] + 12;
        return SwampCost[mc] + 8;
    }
    if (flags & Trench)
        return (wheelsOrTracks ? RoughCost[mc] + 13 : RoughCost[mc] + 1) + (f_.hover ? 12 : 0);
    if (flags & Field)
        return f_.hover ? 2 : FieldCost[mc];
    if (flags & Impassable)
        return RoughCost[mc] + (f_.commando ? 1 : 3);
    return f_.hover ? 2 : ClearCost[mc];
}

// What the ground's features add on top of its cost.
int MoveCostPricer::GroundExtras(const Hex& h, int c) const
{
    const std::uint32_t flags = h.flags;
    const int mc = h.mc;
    const bool wheelsOrTracks = mc > 0 || f_.cycle;
    if ((flags & Slope) && FromLevel(h.movingNow) < h.cell.Level)
        c += f_.hover ? kHoverSlopeClimb : kSlopeClimb;
    if (flags & SoftSand) {
        if (f_.hover) {
            c += 1;
        } else {
            if (wheelsOrTracks)
                c += 3;
            if (mc == MoveFoot || mc == MoveSoftWheeled || f_.cycle)
                c += 1;
            if (f_.bicycle)
                c += 1;
        }
    }
    if (flags & Trees)
        c += TreesExtra[mc];
    if (f_.winter && c < kWinterCheapLimit && !f_.hover && !(flags & (Grass | Clear)) && !f_.ski)
        c += 1;
    if (flags & Snowdrifts)
        c += wheelsOrTracks && !f_.ski ? 3 : 1;
    if (flags & Hole)
        c += f_.hover ? 2 : 1;
    return c;
}

bool MoveCostPricer::PaysTwoOffRoads() const
{
    // Swimmers pay 1 in water, hovercraft 1 on water, aircraft classes 1
    // everywhere. Every other price off roads starts from a table entry or a
    // fixed cost of 2 or more (shallow streams are halved no lower than 2).
    return f_.sw == 0 && !f_.hover && !f_.aircraftClass;
}

namespace {

// A step changes the column by one at most and the row by one at most, so
// steps(w, a) >= max(|dx|, |dy|). Per column, the rows within `reach` of a
// and b together by that count form one run, [top, bottom] (empty when top >
// bottom): with p and q the column counts, max(p, |y - ay|) + max(q, |y - by|)
// is the largest of p + q, p + |y - by|, |y - ay| + q and |y - ay| + |y - by|,
// and each of the four bounds the row from both sides.
void RowsWithin(int x, Hex a, Hex b, int reach, int rows, int& top, int& bottom)
{
    const int p = x < a.x ? a.x - x : x - a.x, q = x < b.x ? b.x - x : x - b.x;
    const int apart = a.y < b.y ? b.y - a.y : a.y - b.y;
    top = 0;
    bottom = -1;
    if (p + q > reach || apart > reach)
        return;
    top = std::max({0, b.y - (reach - p), a.y - (reach - q), (a.y + b.y - reach + 1) >> 1});
    bottom = std::min({rows - 1, b.y + (reach - p), a.y + (reach - q), (a.y + b.y + reach) >> 1});
}

bool AnyRoadLike(const HexCell* cell, int top, int bottom)
{
    std::uint32_t any = 0;
    for (int y = top; y <= bottom; ++y)
        any |= static_cast<std::uint32_t>(cell[y].TerrainFlags);
    return (any & RoadLike) != 0;
}

}  // namespace

bool RoadLikeNear(Hex a, Hex b, int reach, int beyond)
{
    const int columns = std::min<int>(MapWidth, kMapColumns), rows = std::min<int>(MapHeight, kMapRows);
    for (int x = 0; x < columns; ++x) {
        int top, bottom, innerTop = 0, innerBottom = -1;
        RowsWithin(x, a, b, reach, rows, top, bottom);
        if (top > bottom)
            continue;
        if (beyond >= 0)
            RowsWithin(x, a, b, beyond, rows, innerTop, innerBottom);
        const HexCell* cell = gBlock + HexIndex(x, 0);
        const bool found = innerTop > innerBottom ? AnyRoadLike(cell, top, bottom)
                                                  : AnyRoadLike(cell, top, innerTop - 1) || AnyRoadLike(cell, innerBottom + 1, bottom);
        if (found)
            return true;
    }
    return false;
}

int MoveCostPricer::CrowdAt(int index) const
{
    const int crowd = HexUnitCount[index];
    return f_.computer && crowd > kComputerCrowdLimit ? kComputerCrowdFactor * crowd + kComputerCrowdExtra : crowd;
}

std::int16_t MoveCostPricer::Cost(std::int16_t x, std::int16_t y, std::uint8_t movingNow) const
{
    // The column is not a rule of the cost, but it must stay inside the planes.
    if (!IsInMapArrays(x, y))
        return kImpassable;
    return CostWith(x, y, movingNow, CrowdAt(HexIndex(x, y)), ChargeCountsAt(x, y));
}

std::int16_t MoveCostPricer::CostWith(std::int16_t x, std::int16_t y, std::uint8_t movingNow, int crowd,
                                      bool charge) const
{
    const int index = HexIndex(x, y);
    Hex h{gBlock[index], static_cast<std::uint32_t>(gBlock[index].TerrainFlags), gTerId[index], f_.mc, crowd, 0,
          movingNow};
    if (gTerrain[index] == 0 || y < 1 || y > f_.lastInnerRow)
        return kImpassable;
    if (gDragon[index] == 1 && ((h.mc > 0 && !f_.flying) || f_.hover))
        return kImpassable;
    if (const int price = ObstacleExtras(h, index, charge); price != kNoPrice)
        return Capped(price);
    if (const int price = WaterOrPaddyPrice(h); price != kNoPrice)
        return Capped(price);
    if ((h.flags & Trees) && f_.hover)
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
    if (f_.hover && h.extra > 0)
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
// not yet priced, and the user's marks. A new memo forgets all of it (one
// search or fill at a time) by setting back only the runs the last one
// touched: a search touches a small part of the map, and clearing the whole
// of it before each one cost more than many a search.
class MemoEntries {
public:
    MoveCostMemo::Entry* Fresh()
    {
        if (!ready_) {
            std::fill(std::begin(entries_), std::end(entries_), kUntouched);
            ready_ = true;
        } else {
            for (int w = 0; w < kWords; ++w)
                for (std::uint64_t bits = touched_[w]; bits != 0; bits &= bits - 1) {
                    const int first = (w * 64 + std::countr_zero(bits)) * MoveCostMemo::kRunRows;
                    std::fill_n(entries_ + first, MoveCostMemo::kRunRows, kUntouched);
                }
        }
        std::fill(std::begin(touched_), std::end(touched_), std::uint64_t{0});
        return entries_;
    }
    void Touch(int run) { touched_[run >> 6] |= std::uint64_t{1} << (run & 63); }
    void ForgetMarks()
    {
        for (int w = 0; w < kWords; ++w)
            for (std::uint64_t bits = touched_[w]; bits != 0; bits &= bits - 1) {
                MoveCostMemo::Entry* e = entries_ + (w * 64 + std::countr_zero(bits)) * MoveCostMemo::kRunRows;
                for (int r = 0; r < MoveCostMemo::kRunRows; ++r)
                    e[r].mark = -1;
            }
    }

private:
    static constexpr MoveCostMemo::Entry kUntouched{-1, -1};
    static constexpr int kWords = (MoveCostMemo::kRuns + 63) / 64;
    MoveCostMemo::Entry entries_[kHexes];
    std::uint64_t touched_[kWords];
    bool ready_ = false;
};
MemoEntries Memo;

// A kept price: the cost with no crowd and no charge, with kCrowdAdds set
// where the hex's crowd comes on top of it; or one of the two marks.
constexpr std::uint16_t kNotKept = 0xFFFF;     // not priced since the hex last changed
constexpr std::uint16_t kPriceAfresh = 0xFFFE;  // a slope: its price follows the hex moved from
constexpr std::uint16_t kCrowdAdds = 0x8000;
static_assert(kImpassable < kCrowdAdds - 2, "a kept price and its marks must not meet");

// The kept prices, one plane a kind of mover (the few kinds of one half-turn;
// the least recently used plane goes to a new kind), and a copy of the map's
// planes as they were when the kept prices of each hex were taken.
class KeptPrices {
public:
    // The plane of movers with these facts, emptied when it is new to them.
    std::uint16_t* PlaneFor(const MoveCostPricer::Facts& facts)
    {
        ++clock_;
        Plane* oldest = &planes_[0];
        for (Plane& p : planes_) {
            if (p.used && p.facts == facts) {
                p.lastUse = clock_;
                return p.price;
            }
            if (!p.used || (oldest->used && p.lastUse < oldest->lastUse))
                oldest = &p;
        }
        oldest->used = true;
        oldest->facts = facts;
        oldest->lastUse = clock_;
        std::fill(std::begin(oldest->price), std::end(oldest->price), kNotKept);
        return oldest->price;
    }
    // Drops every kept price of a hex of the run from `first` whose
    // planes changed since its prices were taken. The hex cells are compared
    // whole (smoke and all: a change there only costs a pricing afresh), a
    // run of each plane at a time in wide words.
    void CheckRun(int first)
    {
        constexpr int count = MoveCostMemo::kRunRows;
        const RunCopy& taken = taken_[first / count];
        if (!Differ<count>(first, taken, 0))
            return;
        for (int r = 0; r < count; ++r) {
            if (!Differ<1>(first + r, taken, r))
                continue;
            Take(first + r, r);
            for (Plane& p : planes_)
                p.price[first + r] = kNotKept;
        }
    }
    void Forget()
    {
        for (Plane& p : planes_)
            p.used = false;
    }

private:
    static constexpr int kPlanes = 24;
    struct Plane {
        bool used = false;
        unsigned lastUse = 0;
        MoveCostPricer::Facts facts{};
        std::uint16_t price[kHexes];
    };
    // Every plane a price reads of one run's hexes, as taken, side by side:
    // one check reads a few neighbouring cache lines.
    struct RunCopy {
        HexCell block[MoveCostMemo::kRunRows];
        std::int16_t terId[MoveCostMemo::kRunRows];
        std::int16_t terrain[MoveCostMemo::kRunRows];
        std::uint8_t wire[MoveCostMemo::kRunRows], mine[MoveCostMemo::kRunRows], dragon[MoveCostMemo::kRunRows],
            mineDetect[MoveCostMemo::kRunRows];
    };
    // Whether `bytes` bytes at a and b differ, eight at a time and the rest
    // one by one, without a branch.
    template <std::size_t Bytes>
    static std::uint64_t Differs(const void* a, const void* b)
    {
        const auto* p = static_cast<const unsigned char*>(a);
        const auto* q = static_cast<const unsigned char*>(b);
        std::uint64_t diff = 0;
        std::size_t k = 0;
        for (; k + 8 <= Bytes; k += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, p + k, 8);
            std::memcpy(&y, q + k, 8);
            diff |= x ^ y;
        }
        for (; k < Bytes; ++k)
            diff |= static_cast<std::uint64_t>(p[k] ^ q[k]);
        return diff;
    }
    // The `Count` hexes from `first` against the copy's from row `r`.
    template <int Count>
    static bool Differ(int first, const RunCopy& c, int r)
    {
        return (Differs<sizeof(HexCell) * Count>(gBlock + first, c.block + r) |
                Differs<2 * Count>(gTerId + first, c.terId + r) | Differs<2 * Count>(gTerrain + first, c.terrain + r) |
                Differs<Count>(gWire + first, c.wire + r) | Differs<Count>(gMine + first, c.mine + r) |
                Differs<Count>(gDragon + first, c.dragon + r) | Differs<Count>(gMineDetect + first, c.mineDetect + r)) != 0;
    }
    void Take(int index, int r)
    {
        RunCopy& c = taken_[index / MoveCostMemo::kRunRows];
        c.block[r] = gBlock[index];
        c.terId[r] = gTerId[index];
        c.terrain[r] = gTerrain[index];
        c.wire[r] = gWire[index];
        c.mine[r] = gMine[index];
        c.dragon[r] = gDragon[index];
        c.mineDetect[r] = gMineDetect[index];
    }

    Plane planes_[kPlanes];
    RunCopy taken_[MoveCostMemo::kRuns]{};
    unsigned clock_ = 0;
};

KeptPrices Kept;
// Only a cache (what it keeps is checked before use), emptied all the same so
// that nothing of one battle is seen in the next.
const battle_reset::Registrar kForgetKept([] { Kept.Forget(); });

// The kept price of a hex of the planes for this pricer: a slope (whose climb
// depends on the hex moved from) is marked to be priced afresh; elsewhere the
// crowd either adds to the price or not at all, whatever its size.
std::uint16_t KeptPrice(const MoveCostPricer& price, std::int16_t x, std::int16_t y)
{
    if (static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags) & Terrain::Slope)
        return kPriceAfresh;
    const int alone = price.CostWith(x, y, 0, 0, false);
    const int crowded = price.CostWith(x, y, 0, 1, false);
    if (crowded == alone)
        return static_cast<std::uint16_t>(alone);
    if (crowded == alone + 1)
        return static_cast<std::uint16_t>(alone | kCrowdAdds);
    return kPriceAfresh;
}

}  // namespace

// The runs the memo in use priced, in order.
std::uint16_t MemoRuns[MoveCostMemo::kRuns];
int MemoRunCount = 0;

MoveCostMemo::MoveCostMemo(std::int16_t unit, bool fromHexFixed)
    : price_(unit, true), fromHexFixed_(fromHexFixed), anyCharge_(price_.AnyChargeCounts()), entries_(Memo.Fresh()),
      kept_(Kept.PlaneFor(price_.MoverFacts()))
{
    MemoRunCount = 0;
}

void MoveCostMemo::Touch(int index) const { Memo.Touch(index / kRunRows); }

void MoveCostMemo::ForgetMarks() const { Memo.ForgetMarks(); }

void MoveCostMemo::CopyRuns(const std::uint16_t* runs, int count, std::int16_t* to) const
{
    for (int k = 0; k < count; ++k, to += kRunRows) {
        const Entry* e = entries_ + runs[k] * kRunRows;
#if defined(__SSE2__)
        // The eight prices out of their entries at once (the price is each
        // entry's low half, as PriceRunAtOnce reads it).
        const auto* at = reinterpret_cast<const __m128i*>(e);
        const __m128i low = _mm_loadu_si128(at), high = _mm_loadu_si128(at + 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                         _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16), _mm_srai_epi32(_mm_slli_epi32(high, 16), 16)));
#else
        for (int r = 0; r < kRunRows; ++r)
            to[r] = e[r].cost;
#endif
    }
}

int MoveCostMemo::RunCount() const { return MemoRunCount; }
const std::uint16_t* MoveCostMemo::Runs() const { return MemoRuns; }

std::int16_t MoveCostMemo::FromKept(int index, std::uint16_t k) const
{
    const auto x = static_cast<std::int16_t>(index / kMapRows), y = static_cast<std::int16_t>(index % kMapRows);
    if (k == kNotKept)
        k = kept_[index] = KeptPrice(price_, x, y);
    if (k == kPriceAfresh || (anyCharge_ && price_.ChargeCountsAt(x, y)))
        return price_.Cost(x, y, 0);
    if (!(k & kCrowdAdds))
        return static_cast<std::int16_t>(k);
    return Capped((k & ~kCrowdAdds) + price_.CrowdAt(index));
}

// The common case of a run priced at once, eight hexes side by side: every
// hex has a kept price with its crowd to add or none. False, with nothing
// done, where some hex needs more (a mark instead of a kept price).
bool MoveCostMemo::PriceRunAtOnce(int first) const
{
#if defined(__SSE2__)
    static_assert(kRunRows == 8 && sizeof(Entry) == 4 && offsetof(Entry, cost) == 0);
    static_assert(std::endian::native == std::endian::little);
    static_assert(kNotKept == 0xFFFF && kPriceAfresh == 0xFFFE, "the marks are the two highest words");
    const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kept_ + first));
    const __m128i allOnes = _mm_set1_epi32(-1);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(kept, _mm_set1_epi16(1)), allOnes)) != 0)
        return false;
    // The crowds as the mover weighs them.
    __m128i crowd = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(HexUnitCount + first)),
                                      _mm_setzero_si128());
    if (price_.MoverFacts().computer) {
        const __m128i steep = _mm_cmpgt_epi16(crowd, _mm_set1_epi16(kComputerCrowdLimit));
        const __m128i weighed = _mm_add_epi16(_mm_mullo_epi16(crowd, _mm_set1_epi16(kComputerCrowdFactor)),
                                             _mm_set1_epi16(kComputerCrowdExtra));
        crowd = _mm_or_si128(_mm_and_si128(steep, weighed), _mm_andnot_si128(steep, crowd));
    }
    const __m128i adds = _mm_srai_epi16(kept, 15);
    const __m128i base = _mm_and_si128(kept, _mm_set1_epi16(static_cast<short>(~kCrowdAdds)));
    const __m128i priced = _mm_min_epi16(_mm_add_epi16(base, _mm_and_si128(adds, crowd)), _mm_set1_epi16(kImpassable));
    // Only hexes not priced yet take the price; each entry's mark stays.
    auto* at = reinterpret_cast<__m128i*>(entries_ + first);
    const __m128i low = _mm_loadu_si128(at), high = _mm_loadu_si128(at + 1);
    const __m128i was = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16), _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
    const __m128i unpriced = _mm_cmplt_epi16(was, _mm_setzero_si128());
    const __m128i cost = _mm_or_si128(_mm_and_si128(unpriced, priced), _mm_andnot_si128(unpriced, was));
    const __m128i marks = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(low, marks), _mm_unpacklo_epi16(cost, _mm_setzero_si128())));
    _mm_storeu_si128(at + 1, _mm_or_si128(_mm_and_si128(high, marks), _mm_unpackhi_epi16(cost, _mm_setzero_si128())));
    return true;
#else
    (void)first;
    return false;
#endif
}

// Pricing has no effects, so a whole run of eight rows of the column is
// priced at once: the planes store columns contiguously, and a search soon
// asks for the rows around the one it asked for. Slope hexes stay unpriced
// where the hex they are entered from may change.
void MoveCostMemo::PriceRun(int run) const
{
    const int first = run * kRunRows;
    if (fromHexFixed_)
        MemoRuns[MemoRunCount++] = static_cast<std::uint16_t>(run);  // each run once: it is priced whole
    Memo.Touch(run);
    Kept.CheckRun(first);
    if (fromHexFixed_ && !anyCharge_) {
        if (PriceRunAtOnce(first))
            return;
        // The common case, with few branches: a kept price with the crowd to
        // add or none (a kept price is never above impassable on its own).
#pragma GCC unroll 8
        for (int index = first; index < first + kRunRows; ++index) {
            std::int16_t& cost = entries_[index].cost;
            if (cost >= 0)
                continue;
            const std::uint16_t k = kept_[index];
            if (k >= kPriceAfresh) {
                cost = FromKept(index, k);
                continue;
            }
            const int crowd = (k & kCrowdAdds) ? price_.CrowdAt(index) : 0;
            cost = Capped((k & ~kCrowdAdds) + crowd);
        }
        return;
    }
    for (int index = first; index < first + kRunRows; ++index) {
        std::int16_t& cost = entries_[index].cost;
        if (cost >= 0 ||
            (!fromHexFixed_ && (static_cast<std::uint32_t>(gBlock[index].TerrainFlags) & Terrain::Slope)))
            continue;
        const std::uint16_t k = kept_[index];
        // The common case inline: a kept price with the crowd to add, or none.
        if (k < kCrowdAdds && !anyCharge_)
            cost = static_cast<std::int16_t>(k);
        else if (k < kPriceAfresh && !anyCharge_)
            cost = Capped((k & ~kCrowdAdds) + price_.CrowdAt(index));
        else
            cost = FromKept(index, k);
    }
}

std::int16_t MoveCostMemo::Price(std::int16_t x, std::int16_t y) const
{
    if (!IsInMapArrays(x, y))
        return kImpassable;
    const int index = HexIndex(x, y);
    if (entries_[index].cost < 0)
        PriceRun(index / kRunRows);
    const std::int16_t c = entries_[index].cost;
    return c >= 0 ? c : price_.Cost(x, y, 0);
}

bool MoveCostMemo::PricesAsBefore(const std::uint16_t* runs, int count, const std::int16_t* prices) const
{
    for (int k = 0; k < count; ++k) {
        PriceRun(runs[k]);
        const Entry* now = entries_ + runs[k] * kRunRows;
        const std::int16_t* then = prices + k * kRunRows;
        int diff = 0;
        for (int r = 0; r < kRunRows; ++r)
            diff |= now[r].cost ^ then[r];
        if (diff != 0)
            return false;
    }
    return true;
}
