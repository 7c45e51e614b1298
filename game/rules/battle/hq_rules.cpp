#include "game/rules/battle/hq_rules.h"

#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

namespace {
constexpr std::int16_t kEscAnswer = -9999;
} // namespace

bool HqExcludedClass(int unitClass)
{
    return unitClass == 10 || unitClass == kFighterBomberClass || unitClass == 155 || unitClass == 156 || unitClass == 223;
}

std::uint8_t ReactionTurnFromAnswer(std::uint8_t old, std::int16_t answer)
{
    // Esc means no answer: storing it would set a reaction turn of 241.
    if (answer == kEscAnswer) return old;
    return static_cast<std::uint8_t>(answer);
}

std::uint8_t LevelFromAnswer(std::uint8_t old, std::int16_t answer)
{
    // Esc means no answer: it must not demote a company to a platoon.
    if (answer == kEscAnswer) return old;
    return answer == 1 || answer == 3 ? static_cast<std::uint8_t>(answer) : 0;
}

std::int16_t FormationOfUnit(std::int16_t unit)
{
    return IsUnitSlot(unit) ? gUnit[unit].Formation : -1;
}

std::int16_t CompanyHqUnitOf(std::int16_t formation)
{
    if (formation < 0 || formation >= kMaxFormations) return -1;
    const FormationRecord& f = gForm[formation];
    return f.Level == 1 || f.Level == 3 ? +f.HqUnit : +f.HigherHqUnit;
}

bool FormationLeaderAlive(std::int16_t formation)
{
    if (formation < 0 || formation >= kMaxFormations) return false;
    const std::int16_t l = gForm[formation].CommandUnit;
    return IsUnitSlot(l);
}
