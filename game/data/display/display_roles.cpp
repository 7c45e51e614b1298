/*
 * Routes display calls to replaceable role objects, with do-nothing defaults behind them. The
 * installed set starts out pointing at the defaults, and installing swaps each slot separately, so
 * a slot is never null and the accessors can dereference it unchecked. Outward, a default is
 * reported as nullptr, which lets a caller hand the returned set back later to restore what stood
 * before. The roles are held by plain pointer and not owned: an installed object must outlive its
 * installation.
 */
#include "game/data/display/display_roles.h"

#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/phase_screens.h"
#include "game/data/display/sounds.h"

namespace {

struct Headless {
    MapEffects map;
    Messages messages;
    PhaseScreens phases;
    Sounds sounds;
    Frames frames;
};

// Built on first use, so a call made during static initialisation already finds the defaults in
// place.
Headless& Defaults()
{
    static Headless headless;
    return headless;
}

DisplayRoles& Installed()
{
    static DisplayRoles roles{&Defaults().map, &Defaults().messages, &Defaults().phases, &Defaults().sounds,
                              &Defaults().frames};
    return roles;
}

// Installs one role; hands back the one it replaces, nullptr for the default.
template <typename Role>
Role* Swap(Role*& slot, Role* role, Role* fallback)
{
    // Read before the slot is overwritten. Installing A over the default returns nullptr;
    // installing that nullptr again puts the default back and returns A.
    Role* previous = slot;
    slot = role != nullptr ? role : fallback;
    return previous == fallback ? nullptr : previous;
}

} // namespace

MapEffects& CurrentMapEffects() { return *Installed().map; }
Messages& CurrentMessages() { return *Installed().messages; }
PhaseScreens& CurrentPhaseScreens() { return *Installed().phases; }
Sounds& CurrentSounds() { return *Installed().sounds; }
Frames& CurrentFrames() { return *Installed().frames; }

// Replaces all five roles at once: a member left nullptr goes back to its default rather than
// keeping the role installed before.
DisplayRoles InstallDisplayRoles(const DisplayRoles& roles)
{
    DisplayRoles& in = Installed();
    Headless& h = Defaults();
    DisplayRoles previous;
    previous.map = Swap(in.map, roles.map, &h.map);
    previous.messages = Swap(in.messages, roles.messages, &h.messages);
    previous.phases = Swap(in.phases, roles.phases, &h.phases);
    previous.sounds = Swap(in.sounds, roles.sounds, &h.sounds);
    previous.frames = Swap(in.frames, roles.frames, &h.frames);
    return previous;
}

DisplayRoles InstalledDisplayRoles() { return Installed(); }

// This form suits MissingDisplayRole; the set from InstalledDisplayRoles has no null members, so
// nothing would be found missing in it.
DisplayRoles InstalledOverHeadless()
{
    const DisplayRoles& in = Installed();
    const Headless& h = Defaults();
    return {in.map == &h.map ? nullptr : in.map, in.messages == &h.messages ? nullptr : in.messages,
            in.phases == &h.phases ? nullptr : in.phases, in.sounds == &h.sounds ? nullptr : in.sounds,
            in.frames == &h.frames ? nullptr : in.frames};
}

std::string MissingDisplayRole(const DisplayRoles& roles)
{
    if (roles.map == nullptr) return "map effects";
    if (roles.messages == nullptr) return "messages";
    if (roles.phases == nullptr) return "phase screens";
    if (roles.sounds == nullptr) return "sounds";
    if (roles.frames == nullptr) return "frames";
    return {};
}
