// Force purchase: the purchase screen, the formation buy screen and the unit list.
#pragma once

#include <cstdint>

#include "game/rules/units/unit_costs.h"

// The human purchase with gAllowed points; true on DONE, false when the
// player leaves with EXIT (the battle is cancelled).
bool PurchaseScreen(std::int16_t side);
// One template's screen: its expansion, type swaps and BUY.
void FormationBuyScreen(std::int16_t side, std::int16_t formation);
// Draws the unit list of CurrentSide from the first unit on the right of the
// screen; with buttons its rows delete formations (selected -1) or select a
// unit. The last unit listed.
std::int16_t UnitListScreen(std::int16_t background, std::int16_t first, std::int16_t withButtons,
                            std::int16_t withNavigation, std::int16_t selected);
// Deletes the formation of the unit with its units and refunds, after its checks.
void DeleteLastFormation(std::int16_t unit);
// The two-second notice of a template without a buyable type.
void ShowNoUnitsAvailable();

// "View map" opens the deployment screen's map view (DeploymentScreen(2)),
// which stands above the set-up screens: start-up installs it (see
// screens/shell/screen_links.h).
using PurchaseMapView = void (*)(std::int16_t mode);
void InstallPurchaseMapView(PurchaseMapView view);
PurchaseMapView InstalledPurchaseMapView();
