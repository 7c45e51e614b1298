// The menus of a human side's turn: orders and deployment. Each names the
// player, asks for the side's e-mail password, and offers to start, save,
// end the phase or end the game.
#pragma once

#include <cstdint>

// The orders-phase menu of a human side; false when its player failed the password.
bool OrdersPhaseMenu(std::int16_t side);
// The deployment menu of a human side; false when its player failed the password.
bool DeployPhaseMenu(std::int16_t side);

// The screens the menus lead to; tests replace them to watch the menus.
struct TurnMenuServices {
    void (*OrdersPhaseScreen)(std::int16_t side);
    void (*DeploymentScreen)(std::int16_t side);
    void (*AutoDeploySide)(std::int16_t side);
    void (*SaveGameListScreen)(std::int16_t pbem);
    void (*BattleSummaryText)(std::int16_t side);
};
TurnMenuServices& TurnMenuHooks();
void ResetTurnMenuHooks();
