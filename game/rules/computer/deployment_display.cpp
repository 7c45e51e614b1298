#include "game/rules/computer/deployment_display.h"

namespace {
DeploymentDisplay gDisplay;
}

void SetDeploymentDisplay(const DeploymentDisplay& display) { gDisplay = display; }
const DeploymentDisplay& CurrentDeploymentDisplay() { return gDisplay; }

std::int16_t AskLandingCraft(const char* nation)
{
    return gDisplay.AskLandingCraft != nullptr ? gDisplay.AskLandingCraft(nation) : std::int16_t{'y'};
}
