/*
 * Passes two screen functions down as call-backs and checks them in the order they were installed,
 * so when both are absent only the purchase's link is named.
 */
#include "game/screens/shell/screen_links.h"

#include "game/screens/battle/deployment.h"
#include "game/screens/editor/map_generator_screen.h"
#include "game/screens/setup/purchase.h"

void InstallScreenLinks()
{
    InstallPurchaseMapView(DeploymentScreen);
    InstallViewMapGenerator(RunMapGenerator);
}

const char* MissingScreenLink()
{
    if (InstalledPurchaseMapView() == nullptr) return "the purchase's map view";
    if (InstalledViewMapGenerator() == nullptr) return "the map view's generator";
    return nullptr;
}
