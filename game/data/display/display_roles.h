// Installing what the rules show: the map effects, the messages, the phase
// screens, the sounds and the frames, each reached through its own
// Current...() accessor. A role left out (nullptr) is the headless default.
#pragma once

#include <string>

class Frames;
class MapEffects;
class Messages;
class PhaseScreens;
class Sounds;

struct DisplayRoles {
    MapEffects* map = nullptr;
    Messages* messages = nullptr;
    PhaseScreens* phases = nullptr;
    Sounds* sounds = nullptr;
    Frames* frames = nullptr;
};

// Installs the roles and returns the ones they replace (nullptr for a headless default).
DisplayRoles InstallDisplayRoles(const DisplayRoles& roles);
// The installed roles, the headless defaults included.
DisplayRoles InstalledDisplayRoles();
// The installed roles, nullptr where a headless default stands.
DisplayRoles InstalledOverHeadless();
// The name of the first role of `roles` left out, empty when every one is
// there: the game refuses to start without one rather than run a screen that
// silently shows nothing.
std::string MissingDisplayRole(const DisplayRoles& roles);
