// Counting formations and renumbering them after a load.
#pragma once

// Gives the formations consecutive numbers again and fixes the units' links to them.
void RenumberFormations();
