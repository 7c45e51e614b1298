// Load orders and automatic loading: whole sides and formations into their
// transports, the mount-up of one hex, and the message line the load orders
// print their refusals with. Every load goes through CanLoadOnto and every
// unload through LoadUnloadUnit.
#pragma once

#include <cstdint>

// The most transports a side can list for one passenger: every unit slot,
// and one more for the insert's room.
inline constexpr int kTransportListSize = 1001;

// Formats the text (at most 500 characters), shows it in the message bar for
// the combat-message delay, then clears the bar and redraws the unit panel.
void ShowOrderMessage(std::int16_t unit, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Mounts the formation's loose soldiers into its vehicles on the hex (on
// each soldier's own hex for x or y below 0); the last carrier that took
// one, or -1.
std::int16_t FindCarrierAtHex(std::int16_t side, std::int16_t formation, std::int16_t x, std::int16_t y);
void LoadInfantryIntoTransports(std::int16_t side, bool skipSpecialists, bool airOnly);
void LoadAllFormationsIntoTransports(std::int16_t side, bool skipSpecialists);
void LoadFormationIntoTransports(std::int16_t side, std::int16_t formation, bool skipSpecialists);
