#include "game/screens/setup/nation_pick.h"

#include "game/data/records/records_tables.h"

// not yet built: the flag screen; the side keeps its nation.
std::uint8_t NationalityPicker(std::uint16_t side)
{
    return ScenarioState.Nation[side > 0 ? 1 : 0];
}
