// The scenario editor's question before landing craft are bought.
#pragma once

// Installs the question as the deployment rules' hook.
void InstallDeploymentDisplay();
