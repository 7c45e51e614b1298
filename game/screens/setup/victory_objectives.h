// The SET OBJ screen: placing, moving, valuing and clearing victory hexes.
#pragma once

// Runs the screen until the player quits it (q or Esc).
void EditVictoryObjectives();
