// Karvoden: the game program's entry point.
#include "game/shell/app/startup.h"

int main()
{
    return GameMain();
}
