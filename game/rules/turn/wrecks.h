// Keeping the wrecks on the map in step with the units, and the units that
// deep water takes.
#pragma once

// A Ready unit sharing a hex with an enemy hulk sets it alight.
void DestroyAbandonedInOccupiedHexes();
// Wreck pictures for destroyed fortifications and guns and crewless hulks.
void UpdateWreckObjects();
// Units left in deep water are lost; one-use weapons are spent.
void DrownUnitsInDeepWater();
