/*
 * Gives the installed display first say on a step, placing the map object itself only when
 * ShowStep returns false.
 */
#include "game/data/display/map_effects.h"

#include "game/data/map/mapobjects.h"

void MapEffects::StepUnit(int unit, int x, int y)
{
    if (ShowStep(unit, x, y)) return;
    PlaceMapObject(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}
