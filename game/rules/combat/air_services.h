// The computer side's part in the air flights, which the flights ask for
// themselves: the approach and exit of a computer side's aircraft, and its
// weighing of units near a target.
#pragma once

#include <cstdint>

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
// column they stand in, so that a count looks only at the columns within
// reach. Valid while no unit moves or changes status; equal answers.
class NearbyUnitIndex {
public:
    void Build();
    std::int16_t Count(std::int16_t unitA, std::int16_t unitI, std::int16_t own) const;

private:
    static constexpr int kColumns = 162;  // column -1 (off the map) to 160
    std::int16_t first_[kColumns + 1] = {};
    std::int16_t units_[1000] = {};
    int count_ = 0;
};
