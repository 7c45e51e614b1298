#include "game/shell/startup.h"

// not yet built: the start-up sequence, settings and resources.
int GameMain()
{
    return 0;
}
