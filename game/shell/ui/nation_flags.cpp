#include "game/shell/ui/nation_flags.h"

namespace {

constexpr std::int16_t kMarkerPictureBase = 9700;

// not yet built: the irregular rows and the rows that change with the battle
// date; only the regular rows, a few fixed ones and the defaults are known.
void FlagFrames(int nation, int& button, int& small)
{
    button = 228;
    small = 43;
    if (nation >= 1 && nation <= 42) {
        button = 13 + 5 * nation;
        small = nation;
    }
    if (nation == 1) button = 18, small = 3;
    if (nation == 3) button = 28, small = 1;
    if (nation == 44) button = 13, small = 0;
    if (nation == 100) button = 228, small = 105;
}

} // namespace

std::int16_t NationFlagShape(std::int16_t nation, std::int16_t kind)
{
    int button, small;
    FlagFrames(nation, button, small);
    if (kind == 1) return static_cast<std::int16_t>(button);
    if (kind == 2) return static_cast<std::int16_t>(kMarkerPictureBase + small);
    return static_cast<std::int16_t>(small);
}
