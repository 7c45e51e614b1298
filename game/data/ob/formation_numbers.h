// Counting formations and repairing the links between units, leaders and
// formations after a scenario or campaign force is loaded or rebuilt.
#pragma once

#include <cstdint>

// The set-up services the repair calls; the set-up layer installs them
// (InstallFormationServices). A missing one is skipped.
struct FormationServices {
    std::int16_t (*CreateLeader)(std::int16_t side, std::int16_t kind, std::int16_t quality,
                                 std::int16_t unit) = nullptr;
    void (*RenumberFormationMembers)() = nullptr;
};
void SetFormationServices(const FormationServices& services);

// In-use formations of the side among all 400 slots.
std::int16_t CountSideFormations(std::int16_t side);
// Every unit its own leader, every formation a designation of its own within
// its side, and a superior headquarters unit of its own side.
void RenumberFormations();
