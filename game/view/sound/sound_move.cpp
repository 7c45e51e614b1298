#include "game/view/sound/sound_move.h"

#include <algorithm>
#include <initializer_list>

#include "game/data/records/records_tables.h"

#include "game/view/sound/sound_effects.h"

namespace {

bool IsOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

int MoveSoundEffect(const UnitRecord& u)
{
    const int cls = u.UnitClass;
    // Fixed-wing combat aircraft: fighter-bomber, level bomber, SEAD, gunship, COIN fighter and bomber.
    if (IsOneOf(cls, {44, 62, 214, 215, 223, 253})) return u.Speed > 8 ? 84 : 7;
    if (IsOneOf(cls, {3, 150})) return 17;        // cavalry
    if (IsOneOf(cls, {49, 187, 188})) return 16;  // motorcycles
    switch (u.MoveClass) {
    case 0: return 36;
    case 5: return 38;
    case 3: return u.Size > 3 ? 33 : 31;
    case 7:
        if (cls == 47) return 83;                               // glider
        if (IsOneOf(cls, {60, 50})) return 203;                 // paratroop transport, light aircraft
        if (IsOneOf(cls, {53, 203, 221, 222, 204, 205})) return 133;  // helicopters
        return u.Speed < 80 ? 203 : 202;
    default: return u.Speed == 6 ? 222 : 34;
    }
}

void PlayMoveSound(int unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    const int carrier = gUnit[unit].Carrier;
    // A carrier number from a damaged save must not index past the table.
    const UnitRecord& u = (carrier >= 0 && carrier < kMaxUnits) ? gUnit[carrier] : gUnit[unit];
    if (u.MoveSound != 0 && PlaySoundEffect(u.MoveSound)) return;
    PlaySoundEffect(MoveSoundEffect(u));
}
