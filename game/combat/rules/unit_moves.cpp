#include "game/combat/rules/unit_moves.h"

