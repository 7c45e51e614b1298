// Karvoden: the game program's entry point.
#include "game/shell/startup.h"

int main()
{
    return GameMain();
}
