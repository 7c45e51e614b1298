// A map-screen recorder for the rules the map screens share: it keeps
// the hexes the view was centred on and the units whose movement sound played,
// and the fixture that keeps it on the step-test battlefield.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/data/battle/map_view_state.h"
#include "tests/common/recording_display.h"
#include "tests/common/step_fixture.h"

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

// Keeps what the map screens' shared routines show (their centring is the
// one for the viewing side without a redraw) over the display beneath.
struct Recorder : RecordingDisplay {
    using RecordingDisplay::RecordingDisplay;
    void CentreMapOnHex(int x, int y, int redraw, int side) override
    {
        if (redraw == 0 && side == -1) Centred().emplace_back(x, y);
        RecordingDisplay::CentreMapOnHex(x, y, redraw, side);
    }
    void PlayMoveSound(int unit) override
    {
        MoveSounds().push_back(unit);
        RecordingDisplay::PlayMoveSound(unit);
    }
};

// Clears the record.
inline void Record()
{
    Centred().clear();
    MoveSounds().clear();
}

}  // namespace map_screen_test

// The step-test battlefield with the map-screen hooks recording.
class MapScreenTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        map_screen_test::Record();
    }
    map_screen_test::Recorder recorder_{display_};
};
