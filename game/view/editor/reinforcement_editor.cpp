#include "game/view/editor/reinforcement_editor.h"

#include "game/core/shell/screen_layout.h"

#include "game/rules/combat/reinforcements.h"

#include "game/view/toolkit/line_editors.h"

void EditUnitReinforcement(std::int16_t unit)
{
    // The unit's hex becomes its entry hex; without one there is nothing to ask.
    if (!CanBeReinforcement(unit)) return;
    const std::int16_t turn = InputNumber(kPaneMessageBar, "Reinforcement turn (Max 50, 0 clears) : ");
    std::int16_t chance = 0;
    if (turn >= 1) chance = InputNumber(kPaneMessageBar, "Chance of arrival (10..100) : ");
    SetUnitReinforcement(unit, turn, chance);
}
