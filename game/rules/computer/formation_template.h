// The formation type of a formation's OB template, read from the OB file the
// caller has loaded.
#pragma once

#include <cstdint>

enum FormationTemplateKind : std::uint8_t {
    TemplateSection = 0,
    TemplatePlatoon = 1,
    TemplateCompany = 2,
    TemplateCombatGroup = 3,
    TemplateNaval = 4,
    TemplateBattalionHq = 5,
};

// The type byte of the formation's template; Platoon when it has none.
std::uint8_t FormationTemplateType(std::int16_t formation);
