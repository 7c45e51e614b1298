// Bridges left over water without their road lose the road pictures.
#pragma once

// One pass over the map inside its outer ring.
void ClearBrokenBridges();
