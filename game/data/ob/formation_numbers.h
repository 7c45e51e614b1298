// Counting formations and repairing the links between units, leaders and
// formations after a scenario or campaign force is loaded or rebuilt.
#pragma once

#include <cstdint>
#include <string>

// The set-up services the repair calls; the game's start-up installs them
// (InstallFormationServices) and refuses to run without one of them
// (MissingRuleHookMessage). The scenario tools and the rule tests, which
// install none, repair without them: a missing one is skipped there.
struct FormationServices {
    std::int16_t (*CreateLeader)(std::int16_t side, std::int16_t kind, std::int16_t quality,
                                 std::int16_t unit) = nullptr;
    void (*RenumberFormationMembers)() = nullptr;
};
void SetFormationServices(const FormationServices& services);
// The name of the first service of `services` left out, empty when both are there.
std::string MissingFormationService(const FormationServices& services);
// The same of the installed services.
std::string MissingFormationService();

// In-use formations of the side among all 400 slots.
std::int16_t CountSideFormations(std::int16_t side);
// Every unit its own leader, every formation a designation of its own within
// its side, and a superior headquarters unit of its own side.
void RenumberFormations();
