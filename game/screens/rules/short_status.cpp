#include "game/screens/rules/short_status.h"

#include "game/rules/units/unit_status.h"

// not yet built: the short status word.
const char* ShortUnitStatusText(std::int16_t unit, std::uint8_t) { return UnitStatusText(unit, false); }
