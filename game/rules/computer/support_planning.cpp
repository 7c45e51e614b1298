#include "game/rules/computer/support_planning.h"

// not yet built: the mortar smoke and the defence of big victory hexes.
void PlanMortarSmoke(std::int16_t) {}
// not yet built: the bombardment targets of HQs and observers.
void ChooseAiBombardTarget(std::int16_t) {}
// not yet built: smoke screens called by HQs and observers.
void PlanSmokeScreen(std::int16_t) {}
// not yet built: smoke missions; no mission is given.
void AssignSmokeMission(std::int16_t, std::int16_t, std::int16_t) {}
// not yet built: support fire on the best target.
void CallSupportFire(std::int16_t) {}
// not yet built: bombardments moved or called off at the turn's end.
void ShiftBombardTargets(std::int16_t) {}
