// What it costs a unit to enter a hex. Every movement decision goes through
// HexMoveCost: path search, the one-hex move, the range display, retreats and
// the computer's planning.
#pragma once

#include <cstdint>

#include "game/core/hex/hex.h"

#include "game/data/records/records.h"

inline constexpr std::int16_t kImpassable = 19999;

// Move classes, the index of every cost table.
enum MoveClassValue : std::uint8_t {
    MoveFoot = 0, MoveSoftWheeled = 1, MoveWheeledArmour = 2, MoveTracked = 3,
    MoveBoat = 4, MoveAssaultBoat = 5, MoveAmphibious = 6, MoveAircraft = 7,
};

// Cost tables by move class 0..6; entry 7 (aircraft, which normally never
// reach them) is impassable so that an odd move class cannot index past them.
using CostTable = std::int16_t[8];
extern const CostTable ClearCost, FieldCost, TreesExtra, StreamCost, StoneBuildingCost,
    WoodBuildingCost, SecondaryRoadCost, PavedRoadCost, WoodBridgeCost, StoneBridgeCost,
    SwampCost, RoughCost;

// While Set, the slope test compares against this hex instead of the unit's
// own (the range fill asks from each hex it stands on).
struct RangeFromHexState {
    std::uint8_t Set;
    std::int16_t X;
    std::int16_t Y;
};
extern RangeFromHexState RangeFromHex;

// Cost of entering (x, y); 19999 is impassable. movingNow is 1 while the move
// is carried out and 0 while it is planned.
std::int16_t HexMoveCost(std::int16_t x, std::int16_t y, std::int16_t unit, std::uint8_t movingNow);

// Whether a hex of the planes with road-like ground (Terrain::RoadLike, which
// may cost as little as 1: see PaysTwoOffRoads) lies within `reach` steps
// of a and b together: it answers true for every such hex, and may for a few
// more (it counts a step as one column or one row, whichever is more). With
// `beyond`, the hexes within that reach (by the same count) are left out:
// one that asked of them before asks only of the ring beyond.
bool RoadLikeNear(Hex a, Hex b, int reach, int beyond = -1);

// 1 when a Demolition unit in use stands on the hex and is of the side or not hidden.
std::int16_t DemolitionChargeAtHex(std::int16_t side, std::int16_t x, std::int16_t y);

// The same cost with the mover's fixed facts worked out once, for the loops
// that price many hexes for one unit (path search, range fill). Gives exactly
// what HexMoveCost gives while the units stand still.
class MoveCostPricer {
public:
    // With cacheCharges the demolition charges are looked up once, here,
    // instead of on every hex priced.
    MoveCostPricer(std::int16_t unit, bool cacheCharges);
    std::int16_t Cost(std::int16_t x, std::int16_t y, std::uint8_t movingNow) const;

    // Everything about the mover and the battle a price reads, beside the
    // hex's own planes, its crowd, a charge on it and (on a slope) the hex
    // moved from: two pricers with equal facts price such hexes alike.
    struct Facts {
        std::uint8_t mc, sw;
        bool computer, hover, cycle, ski, flying, checkCharges, wireBarred, commando, aircraftClass, defending;
        bool mounted, bicycleOrPack, bicycle, snowVehicle, swimTired, speedZero, carriesBoat, isVehicle;
        bool winter, winterStream;
        std::int16_t wireExtra;
        int lastInnerRow;
        bool operator==(const Facts&) const = default;
    };
    const Facts& MoverFacts() const { return f_; }
    // Every hex costs 1 or more. A mover that neither swims, hovers nor is
    // an aircraft pays 2 or more for every hex without a road, bridge, rail
    // or paved ground (crowds, charges and climbs only add to a price): the
    // path search steers by these bounds.
    bool PaysTwoOffRoads() const;
    // The crowd of a hex of the planes as this mover weighs it.
    int CrowdAt(int index) const;
    // Some hex holds a charge that counts against this mover (or the charges
    // are not looked up beforehand).
    bool AnyChargeCounts() const;
    // A charge on the hex of the planes counts against this mover.
    bool ChargeCountsAt(std::int16_t x, std::int16_t y) const { return f_.checkCharges && DemolitionChargeAt(x, y); }
    // Cost of (x, y), a hex of the planes, with the crowd weighed as given
    // and a charge on it or none; Cost is this with the hex's own.
    std::int16_t CostWith(std::int16_t x, std::int16_t y, std::uint8_t movingNow, int crowd, bool charge) const;

private:
    struct Hex;
    // The steps of Cost, in order; each gives a price or leaves the hex to the next.
    int ObstacleExtras(Hex& h, int index, bool charge) const;
    int WaterOrPaddyPrice(const Hex& h) const;
    int RoadPrice(const Hex& h) const;
    int BarrierPrice(const Hex& h) const;
    int GroundCost(const Hex& h) const;
    int GroundExtras(const Hex& h, int c) const;
    bool DemolitionChargeAt(std::int16_t x, std::int16_t y) const;
    std::int16_t FromLevel(std::uint8_t movingNow) const;

    std::int16_t unit_;
    std::int16_t side_;
    Facts f_{};
    // Hexes holding a charge that counts against this unit, one bit a hex,
    // when cached.
    bool cached_;
    std::uint64_t charges_[(32000 + 63) / 64];
};

// Prices hexes for one unit during one search or fill, each hex once: the
// cost cannot change while nobody moves, except through the slope test when
// the hex it is entered from changes (the range fill). With fromHexFixed
// false, slope hexes are therefore priced afresh every time. One memo at a
// time: a new one forgets what the last one priced.
//
// Beneath it, the part of each hex's price that depends on neither crowd nor
// charges is kept from one memo to the next for movers of equal facts, so a
// half-turn of searches prices each hex's ground once per kind of mover. A
// kept price holds only while the hex's own planes are as they were when it
// was priced: each hex's planes are compared with the copy taken then before
// its kept price is used, so no writer of the map needs to tell the memo.
class MoveCostMemo {
public:
    // Hexes are priced a run of this many rows of one column at a time; run r
    // holds the hexes of index 8r to 8r + 7.
    static constexpr int kRunRows = 8;
    static constexpr int kRuns = kHexes / kRunRows;
    static_assert(kMapRows % kRunRows == 0, "a run stays in its column");

    // A hex's price as memoised (-1 not yet), and beside it a word the memo's
    // user keeps for the same hex (the path search keeps its budget left
    // there): the user's test and the price it needs share a cache line.
    struct Entry {
        std::int16_t cost;
        std::int16_t mark;
    };

    MoveCostMemo(std::int16_t unit, bool fromHexFixed);
    // Cost of entering (x, y) while planning (movingNow 0).
    std::int16_t Cost(std::int16_t x, std::int16_t y) const
    {
        if (x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows) {
            const std::int16_t c = entries_[HexIndex(x, y)].cost;
            if (c >= 0)
                return c;
        }
        return Price(x, y);
    }
    // The same for a hex of the planes given by its index.
    std::int16_t CostAt(int index) const
    {
        const std::int16_t c = entries_[index].cost;
        return c >= 0 ? c : Price(static_cast<std::int16_t>(index / kMapRows), static_cast<std::int16_t>(index % kMapRows));
    }
    // The entries of the planes' hexes. Every mark is -1 when the memo is
    // made; a user that writes the mark of a hex it has not priced tells the
    // memo first (Touch), so that the next memo finds it -1 again.
    Entry* Entries() const { return entries_; }
    void Touch(int index) const;
    // Sets every mark back to -1, prices kept: a user that gives up a search
    // starts another over the same prices.
    void ForgetMarks() const;
    bool PaysTwoOffRoads() const { return price_.PaysTwoOffRoads(); }

    // The runs this memo priced (only when the hex moved from is fixed: each
    // run is then priced whole, once), in the order it priced them.
    int RunCount() const;
    const std::uint16_t* Runs() const;
    // The memoised prices of these runs, kRunRows a run, in the runs' order.
    void CopyRuns(const std::uint16_t* runs, int count, std::int16_t* to) const;
    // Prices these runs, none priced yet, and tells whether they come to
    // these prices (kRunRows a run, in the runs' order); stops at the first
    // that does not.
    bool PricesAsBefore(const std::uint16_t* runs, int count, const std::int16_t* prices) const;

private:
    std::int16_t Price(std::int16_t x, std::int16_t y) const;
    void PriceRun(int run) const;
    bool PriceRunAtOnce(int first) const;
    std::int16_t FromKept(int index, std::uint16_t kept) const;

    MoveCostPricer price_;
    bool fromHexFixed_;
    bool anyCharge_;
    Entry* entries_;       // one a hex
    std::uint16_t* kept_;  // the kept prices for movers of this one's facts
};
