// The call-backs through which a lower screen topic opens a higher one's
// screen: start-up installs each, and a missing one is named, so that start-up
// ends the game instead of a button that does nothing.
#include <string>

#include <gtest/gtest.h>

#include "game/screens/battle/deployment.h"
#include "game/screens/editor/map_generator_screen.h"
#include "game/screens/setup/purchase.h"
#include "game/screens/shell/screen_links.h"

namespace {

TEST(ScreenLinks, StartUpInstallsTheDeploymentMapViewAndTheGeneratorScreen)
{
    InstallScreenLinks();
    EXPECT_EQ(MissingScreenLink(), nullptr);
    EXPECT_EQ(InstalledPurchaseMapView(), &DeploymentScreen);
    EXPECT_EQ(InstalledViewMapGenerator(), &RunMapGenerator);
}

TEST(ScreenLinks, AMissingLinkIsNamed)
{
    struct Case {
        void (*clear)();
        const char* named;
    };
    const Case cases[] = {
        {[] { InstallPurchaseMapView(nullptr); }, "the purchase's map view"},
        {[] { InstallViewMapGenerator(nullptr); }, "the map view's generator"},
    };
    for (const Case& c : cases) {
        InstallScreenLinks();
        c.clear();
        const char* missing = MissingScreenLink();
        ASSERT_NE(missing, nullptr) << c.named;
        EXPECT_EQ(std::string(missing), c.named);
    }
    InstallScreenLinks();  // as start-up leaves them
}

} // namespace
