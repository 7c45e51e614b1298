#include "game/screens/battle/pbem_password.h"

// not yet built: the password screen; returns as if the player aborted it.
std::uint8_t EnterPbemPassword(std::int16_t)
{
    return 0;
}
