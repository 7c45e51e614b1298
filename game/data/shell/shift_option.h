// The Shift option of the preferences, which the map view's picking reads.
#pragma once

void EnableShiftOption();
// True while the Shift option holds back the picking of units on the map.
bool IsShiftOptionActive();
