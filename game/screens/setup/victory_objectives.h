// The SET OBJ screen: placing, moving, valuing and clearing victory hexes.
#pragma once

void EditVictoryObjectives();
