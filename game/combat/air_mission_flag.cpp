#include "game/combat/air_mission_flag.h"

// The air missions that set it are not yet built; it stays 0 until they are.
std::uint8_t AirMissionRunning = 0;
