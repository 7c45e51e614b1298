// The BATTLE REPORT screen of the ended battle: losses, scores and the
// result, with the units of either side and the map to look at.
#pragma once

// Shows the report until it is left; headless it is taken as read.
void BattleReportScreen();
