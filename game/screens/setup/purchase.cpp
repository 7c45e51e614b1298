#include "game/screens/setup/purchase.h"

// not yet built: the purchase screen; returns as if the player left it (cancelled).
bool PurchaseScreen(std::int16_t)
{
    return false;
}

// not yet built: freeing the side's formations.
void RemovePlayerFormations(std::int16_t) {}

// not yet built: taking the side's units out of play.
void RemovePlayerUnitsFromMap(std::int16_t) {}

// not yet built: the unit list; returns as if the player left it at once.
void UnitListScreen(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
