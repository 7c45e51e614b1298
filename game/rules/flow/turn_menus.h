// The menus of a human side's turn: orders and deployment.
#pragma once

#include <cstdint>

// The orders-phase menu of a human side; false when its player failed the password.
bool OrdersPhaseMenu(std::int16_t side);
// The deployment menu of a human side; false when its player failed the password.
bool DeployPhaseMenu(std::int16_t side);
