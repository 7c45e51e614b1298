#include "game/rules/flow/turn_menus.h"

#include "game/screens/battle/deployment.h"
#include "game/screens/battle/orders_screen.h"

// not yet built: the orders menu and its password check; goes straight to the orders screen.
bool OrdersPhaseMenu(std::int16_t side)
{
    OrdersPhaseScreen(side);
    return true;
}

// not yet built: the deployment menu and its password check; goes straight to the deployment screen.
bool DeployPhaseMenu(std::int16_t side)
{
    DeploymentScreen(side);
    return true;
}
