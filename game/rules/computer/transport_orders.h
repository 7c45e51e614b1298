// The computer's transport orders: infantry paired with carriers, carriers
// sent to fetch passengers, loads and unloads near the enemy, empty carriers
// pulled back, vehicles put on barges and transport helicopters flown to a
// landing zone.
#pragma once

#include <cstdint>

// Renews the partner links of an attacking computer side.
void PairAttackTransports(std::int16_t side);
// One order for a unit and its partner: unload, run forward, load, or close up.
void OrderTransportPair(std::int16_t unit);
// Drives empty carriers to passengers and loads them.
void LoadComputerTransports(std::int16_t side, std::int16_t mission);
// The passenger a carrier should fetch (its own formation first); -1 none.
std::int16_t FindPassengerForCarrier(std::int16_t carrier, std::int16_t formation);
// An empty carrier pulls back towards its home edge and turns to face the enemy edge.
void WithdrawEmptyCarrier(std::int16_t unit, std::int16_t afterUnload);
// The barge the unit is to board; -1 none, or when it has just boarded one.
std::int16_t LoadOntoBarge(std::int16_t unit);
// Flies a transport helicopter to a landing zone near the side's objective and
// lands its cargo, or home when it is empty.
void HelicopterTransportMove(std::int16_t unit);
// The barge a waiting unit has chosen (its full number); -1 none.
std::int16_t ChosenBarge(std::int16_t unit);
