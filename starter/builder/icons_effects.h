// The pictures of shots and explosions: the flight shapes of animation 0
// (shell, tracer, missile) and the explosion banks of the icon group.
#pragma once

#include <string>

#include "formats/picture.h"

namespace starter {

// Bank 15: five explosions of 14 frames starting at frames 0, 13, 26, 48 and 61.
fmt::ShapeSheet ImpactBank();
// Bank 64: napalm from frame 0 and a cluster burst from frame 15, 31 frames each.
fmt::ShapeSheet FireBank();
// Frames 0 (shell), 1 (tracer) and 2 (missile), pointing east, centred.
fmt::ShapeSheet FlightShapes();
// Writes "game data/graphics/anim0000.shp".
bool WriteAnimationShapes(const std::string& outDir, std::string& error);

} // namespace starter
