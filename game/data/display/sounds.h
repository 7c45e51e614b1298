// The sounds the rules play; the default plays none (and has none), the
// game installs its own (screens/shell/game_display.h).
#pragma once

class Sounds {
public:
    virtual ~Sounds() = default;

    virtual bool PlaySound(int /*n*/) { return false; }
    virtual bool HasSound(int /*n*/) { return false; }
    virtual void PlayExplosionSound() {}                      // the sound of the last explosion shown
    virtual void PlayMoveSound(int /*unit*/) {}
};

// The installed sounds; the headless default until the game installs its own.
Sounds& CurrentSounds();
