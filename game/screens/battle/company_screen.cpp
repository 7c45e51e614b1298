#include "game/screens/battle/company_screen.h"

// not yet built: the company structure screen.
void CompanyStructureScreen(std::int16_t, std::int16_t) {}

// not yet built: the cross-attachment screen.
std::uint8_t CrossAttachPlatoon(std::int16_t, std::int16_t, std::int16_t, std::int16_t) { return 1; }
