// Carrying chains: infantry in carriers and trucks, guns behind prime movers,
// vehicles in landing craft and transport aircraft. The head of a chain is
// the carrier (Carrier -1, Passenger the unit loaded last); each passenger's
// Passenger is the one loaded before it, and its Carrier the unit one step up.
// Every member but the head stands off the map and hidden.
#pragma once

#include <cstdint>

// Result codes of CanLoadOnto besides the carrier itself.
inline constexpr std::int16_t kLoadBadUnits = -1;       // out of range, not in use, or different sides
inline constexpr std::int16_t kLoadTooHeavy = -2;       // over capacity or needs a higher lift class
inline constexpr std::int16_t kLoadInChain = -3;        // already carried or carrying
inline constexpr std::int16_t kLoadFleeing = -4;        // Retreating or worse
inline constexpr std::int16_t kLoadAirHex = -5;         // an aircraft cannot take passengers here
inline constexpr std::int16_t kLoadSecondVehicle = -6;  // the chain already ends in a vehicle

// Result codes of LoadUnloadUnit besides the last unit unloaded.
inline constexpr std::int16_t kUnloadNothing = -1;
inline constexpr std::int16_t kUnloadDeepWater = -2;
inline constexpr std::int16_t kUnloadNoLanding = -3;   // a helicopter cannot land here
inline constexpr std::int16_t kUnloadMinedOut = -32;   // the carrier died in a minefield on landing

// The most passengers one unload hands on to spotting and damage: a whole
// chain of the longest kind CarriedLoadTotal still prices.
inline constexpr int kMaxUnloaded = 20;

// The list-mark byte of a passenger while it takes the damage of being thrown out of a hit carrier;
// the infantry damage rules count such a unit as just unloaded.
inline constexpr std::uint8_t kUnloadedUnderFireMark = 13;

// Head of the unit's chain (itself when not carried); -1 after 15 links.
std::int16_t TopCarrier(std::int16_t unit);
// The unit reached going up at most 10 links.
std::int16_t FollowCarrierChain(std::int16_t unit);
// Load points of the chain below the carrier; 9999 for 20 links or more.
std::int16_t CarriedLoadTotal(std::int16_t carrier);
std::int16_t UnitCarryCost(std::int16_t unit);
std::int16_t UnitCarryCapacity(std::int16_t unit);
bool HexIsWater(std::int16_t x, std::int16_t y);

// Loads the passenger onto the carrier: the carrier, or a refusal code.
std::int16_t CanLoadOnto(std::int16_t carrier, std::int16_t passenger);
// Unloads the whole chain below the carrier at its hex: the last unit
// unloaded, or a refusal code. With damageA above 0 every unloaded unit takes
// infantry damage (a hit carrier); source is the attacker (-1 none).
std::int16_t LoadUnloadUnit(std::int16_t carrier, bool withSpotting, std::int16_t damageA, std::int16_t damageB,
                            std::int16_t source);
