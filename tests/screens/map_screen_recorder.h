// A map-screen hook recorder for the rules the map screens share: it keeps
// the hexes the view was centred on and the units whose movement sound played,
// and the fixture that installs it on the step-test battlefield.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/data/battle/map_view_state.h"
#include "tests/rules/step_fixture.h"

namespace map_screen_test {

inline std::vector<std::pair<int, int>>& Centred()
{
    static std::vector<std::pair<int, int>> hexes;
    return hexes;
}
inline std::vector<int>& MoveSounds()
{
    static std::vector<int> units;
    return units;
}

// Clears the record and installs the recording hooks.
inline void Record()
{
    Centred().clear();
    MoveSounds().clear();
    MapScreenHooks h;
    h.CursorAndCentre = [](std::int16_t x, std::int16_t y) { Centred().emplace_back(x, y); };
    h.PlayMoveSound = [](std::int16_t unit) { MoveSounds().push_back(unit); };
    SetMapScreenHooks(h);
}
inline void Stop() { SetMapScreenHooks(MapScreenHooks{}); }

}  // namespace map_screen_test

// The step-test battlefield with the map-screen hooks recording.
class MapScreenTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        map_screen_test::Record();
    }
    void TearDown() override
    {
        map_screen_test::Stop();
        StepTest::TearDown();
    }
};
