// Scoring an ended battle.
#pragma once

// Scores the ended battle and shows the battle report.
void ScoreBattle();
