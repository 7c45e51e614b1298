// What the deployment rules ask the player: the scenario editor's question
// whether to buy landing craft. The presentation layer installs the real
// question; without it the answer is yes.
#pragma once

#include <cstdint>

struct DeploymentDisplay {
    // Shows "Buy Landing Craft for <nation> (Y/N)?" and returns the key pressed.
    std::int16_t (*AskLandingCraft)(const char* nation) = nullptr;
};

void SetDeploymentDisplay(const DeploymentDisplay& display);
const DeploymentDisplay& CurrentDeploymentDisplay();
// The key the player answered with; 'y' when no question can be shown.
std::int16_t AskLandingCraft(const char* nation);
