#include "game/rules/combat/unit_moves.h"
