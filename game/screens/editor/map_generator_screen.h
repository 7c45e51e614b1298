// The MAP GENERATOR screen: generator values, generate, save the map.
#pragma once

void RunMapGenerator();
