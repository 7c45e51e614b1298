// Fire at a hex: bombardment, smoke rounds and cluster munitions.
#pragma once

#include <cstdint>

// One queued impact of fast artillery, shown together after the volleys.
struct QueuedImpact {
    std::int16_t X;
    std::int16_t Y;
    std::int16_t Picture;
    std::int16_t Bursts;
    std::int16_t Spread;
};

inline constexpr int kImpactQueueSize = 50;

struct ImpactQueueRecord {
    QueuedImpact Entry[kImpactQueueSize];
    std::int16_t Count;
};

// Impacts held back while fast artillery fires its volleys.
extern ImpactQueueRecord ImpactQueue;

void ClearImpactQueue();
// Adds an impact; a full queue has its last entry overwritten.
void QueueImpact(std::int16_t x, std::int16_t y, std::int16_t picture, std::int16_t bursts, std::int16_t spread);

void IndirectFireAtHex(std::int16_t unit, std::int16_t slot, std::int16_t x, std::int16_t y);
void FireSmoke(std::int16_t unit, std::int16_t slot, std::int16_t x, std::int16_t y);
void ClusterFireAtHex(std::int16_t unit, std::int16_t slot, std::int16_t x, std::int16_t y);
// Brings an impact onto the map's inner band (columns 1..LastInnerColumn(), rows 1..LastInnerRow()).
void ClampImpactToMap(std::int16_t& x, std::int16_t& y);
// The unit's observer, or -1: any number outside the units in use means none.
std::int16_t ObserverOf(std::int16_t unit);
// Volleys a bombarding unit fires in a bombardment phase.
std::int16_t VolleysPerTurn(std::int16_t unit);
// The burst picture of a shell of the weapon class and warhead size.
std::int16_t ImpactPicture(int weaponClass, int warhead);

// Minelets scattered by cluster weapons: a minefield marker at the hex, thickened by each strike.
void ScatterMinelets(std::int16_t x, std::int16_t y);
// The same with a chance of 4 in 100.
void MaybeScatterMinelets(std::int16_t x, std::int16_t y);
