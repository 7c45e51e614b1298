#include "game/shell/unit_markers.h"

// not yet built: the nationality tags and seasonal icons of the map view.
void PlaceUnitMarkers() {}

// not yet built: the unit's pictures by season.
void SetUnitDisplayIcon(std::int16_t, std::int16_t) {}
