// The rules of the CHANGE UNIT MENU: which types of the loaded OB a bought
// unit may become (it keeps its role), and the change itself, which keeps
// the unit's place, leader and morale and most of its experience.
#pragma once

#include <cstdint>
#include <vector>

// The screen's category of a class (1 Armour, 2 Artillery, 3 Infantry, 4
// Misc; 0 none); armoured carriers are Misc here.
int ChangeUnitCategory(int unitClass);
// True when OB type t may replace the unit's type: in the editor
// (editorCategory 1..4) by category, between battles by role within gMoney.
bool MayChangeInto(std::int16_t unit, std::int16_t type, int editorCategory);
// The types offered, by class and then OB order.
std::vector<std::int16_t> ListChangeTypes(std::int16_t unit, int editorCategory);
// The mark after a gun's name in the list: "**" a heavy towed gun, "*" a towed gun, else "".
const char* ChangeRowMark(std::int16_t type);
// Makes the unit a unit of type t and charges its price (gSpent up, gMoney
// down); outside the editor it keeps 95 in 100 of its experience.
void ChangeUnitType(std::int16_t unit, std::int16_t type);
