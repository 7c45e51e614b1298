// The computer side's part in the air flights, which the flights ask for
// themselves: the approach and exit of a computer side's aircraft, and its
// weighing of units near a target.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

// For an aircraft of a computer-controlled side: entry and exit hex directions.
void SetAircraftFlightDirections(std::int16_t unit);
// Weighted count of units near unit i: A's own (own = 1) or A's enemies (own = 0).
std::int16_t CountNearbyUnits(std::int16_t unitA, std::int16_t unitI, std::int16_t own);
// The best approach direction 0..5 of the aircraft's run on its target hex; -1 when none scores above 0.
std::int16_t ChooseAirApproachDirection(std::int16_t unit);
// The aircraft's ground-attack load in rounds.
std::int16_t GroundAttackLoad(std::int16_t unit);
// True when a weapon slot holds an anti-radiation missile with HE rounds.
bool HasLoadedClass16Weapon(std::int16_t unit);

// CountNearbyUnits for many targets at once: the counted units filed by the
// block of hexes they stand in, with what a count reads of them, so that a
// count looks only at the few blocks within reach. Valid while no unit moves
// or changes status; equal answers.
class NearbyUnitIndex {
public:
    void Build();
    std::int16_t Count(std::int16_t unitA, std::int16_t unitI, std::int16_t own) const;

private:
    // A counted unit as a count reads it: its hex (its carrier's when
    // carried), its map object's side and its status.
    struct Entry {
        std::int16_t x, y, side;
        std::uint8_t status;
    };
    static constexpr int kBlock = 8;  // hexes a side; columns and rows -1 onwards
    static constexpr int kBlockColumns = (kMapColumns + 2 + kBlock - 1) / kBlock;
    static constexpr int kBlockRows = (kMapRows + 2 + kBlock - 1) / kBlock;
    // The blocks of the map and its off-map edge, then one of the units elsewhere.
    static constexpr int kBlocks = kBlockColumns * kBlockRows;
    static bool Plain(int x, int y);
    static int BlockColumn(int x);
    static int BlockRow(int y);
    int Sum(int from, int to, int side, std::int16_t own, std::int16_t x, std::int16_t y) const;
    std::int16_t first_[kBlocks + 2] = {};
    Entry entries_[kMaxUnits] = {};
};
