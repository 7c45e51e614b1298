// The third stage of the location choice: the regions beyond Europe and the
// Middle East, block by block.
#include "game/data/locations.h"
#include "game/data/locations_nations.h"
#include "game/data/locations_pick.h"
#include "game/data/locations_steps.h"
#include "game/editor/map_generator.h"
#include "game/shell/random.h"

namespace locations {

std::int16_t PickOtherRegions(const Battle& battle, std::int16_t id)
{
    (void)battle;
    return id;
}

}  // namespace locations
