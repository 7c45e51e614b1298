#include "game/screens/ui/bombard_panels.h"

// not yet built: the AIRBORNE list.
std::int16_t ShowLandingZoneMenu(std::int16_t, std::uint8_t, std::int16_t, std::int16_t) { return 0; }
// not yet built: the SPOTTERS list.
std::int16_t ShowObservationMenu(std::int16_t, std::uint8_t, std::int16_t, std::int16_t) { return 0; }
// not yet built: the BOMBARD list.
std::int16_t BombardPanelList(std::int16_t, std::uint8_t, std::int16_t, std::int16_t) { return 0; }
