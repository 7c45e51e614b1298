// The opening menu: the resting state of the game between battles.
#pragma once

// Returns when the player chooses EXIT.
void RunStartMenu();
