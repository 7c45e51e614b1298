#include "game/screens/setup/purchase.h"

// not yet built: the default formation templates.
void BuyDefaultFormation(std::int16_t) {}

// not yet built: the purchase screen; returns as if the player left it (cancelled).
bool PurchaseScreen(std::int16_t)
{
    return false;
}

// not yet built: the unit list; returns as if the player left it at once.
void UnitListScreen(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
