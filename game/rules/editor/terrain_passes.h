// Whole-map terrain passes, run after the map changes.
#pragma once

// Puts default terrain on the border rows and columns and rebuilds their edges.
void ResetMapBorder();
// Chooses the terrain picture set by region and season and applies it to all hexes.
void ApplyRegionTerrainSet();
// Remaps every hex's terrain pictures to the current set.
void RemapTerrainPictures();
// Rebuilds the edge transitions of every hex from the terrain.
void BuildTerrainEdges();
