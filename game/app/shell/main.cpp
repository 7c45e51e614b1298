// Karvoden: the game program's entry point.
#include "game/app/shell/startup.h"

int main()
{
    return GameMain();
}
