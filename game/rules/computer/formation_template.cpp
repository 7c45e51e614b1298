/*
 * Looks up a formation's template type in the OB image in memory, answering Platoon for a bad
 * formation or template number.
 */
#include "game/rules/computer/formation_template.h"

#include "game/data/ob/ob_image.h"
#include "game/data/records/records_tables.h"

std::uint8_t FormationTemplateType(std::int16_t formation)
{
    if (formation < 0 || formation >= kMaxFormations) return TemplatePlatoon;
    const std::int16_t t = gForm[formation].ObFormation;
    if (t < 1) return TemplatePlatoon;
    return ObByte(ob::kFormationType, t);
}
