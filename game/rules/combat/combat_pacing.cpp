/*
 * Turns the message-speed preference into waits, and a unit's strength into its map pictures. The
 * delay functions read the preference on each call, so a changed setting applies to the next
 * message. The picture code takes a base number from the side's colour group and shifts it by a
 * step worked out from strength, writing the result into the unit's map object. The visibility
 * test and the bounded random number stand apart from both.
 */
#include "game/rules/combat/combat_pacing.h"

#include <algorithm>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

namespace {

std::int16_t MessageSpeed()
{
    return gPref[PREF_DELAY];
}

} // namespace

void PauseForMessage(std::int16_t n)
{
    // The product may turn negative in 16 bits, and the unsigned cast below restores it: n 20000
    // at speed 2 gives 40001 ms again. From 65536 up it really wraps, so speed 4 gives 80001 -
    // 65536 = 14465 ms.
    const auto product = static_cast<std::int16_t>(n * MessageSpeed() + 1);
    WaitMsOrInput(static_cast<std::uint16_t>(product));
}

std::int32_t CombatMessageDelayMs()
{
    std::int32_t ms = 500;
    switch (MessageSpeed()) {
    case 0: ms = 250; break;
    case 1: ms = 500; break;
    case 2: ms = 750; break;
    case 3: ms = 1000; break;
    case 4: ms = 1250; break;
    default: break;
    }
    // The floor also keeps a large negative DelayAdjust from becoming a huge unsigned wait in
    // CombatMessageDelay. Speed 3 with an adjustment of -200 waits 800 ms.
    return std::max<std::int32_t>(ms + gSettings.DelayAdjust, 20);
}

void CombatMessageDelay()
{
    WaitMs(static_cast<std::uint32_t>(CombatMessageDelayMs()));
}

std::int32_t ShortCombatDelayMs()
{
    // A negative speed counts as 0, giving 166 ms; speed 2 gives 500 ms. DelayAdjust plays no part
    // here.
    return (std::max<std::int32_t>(MessageSpeed(), 0) + 1) * 1000 / 6;
}

void ShortCombatDelay()
{
    WaitMs(static_cast<std::uint32_t>(ShortCombatDelayMs()));
}

bool ShownToViewer(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return false;
    const MapObjectRecord& o = gLoc[unit];
    // A hidden unit still counts as shown to its own side.
    return !o.Hidden || o.Side == ViewingSide;
}

std::int32_t RandomBelow(std::int32_t n)
{
    if (n == 0) return 0;
    // Clearing the top bit keeps the draw, and so the remainder, from being negative.
    const auto draw = static_cast<std::int32_t>(DrawRandom() & 0x7FFFFFFF);
    return draw % n;
}

namespace {

struct NationPictures {
    std::int16_t AntiTankBody;
    std::int16_t MachineGunBody;
    std::int16_t CavalryBase;
    std::int16_t GunBase;
    std::int16_t InfantryBase;
};

constexpr NationPictures kPictures[5] = {
    {1042, 1060, 1057, 2812, 1000}, {1142, 1160, 1157, 2912, 1100}, {1242, 1260, 1257, 3012, 1200},
    {1342, 1360, 1357, 3112, 1300}, {5542, 5560, 5557, 5612, 5500},
};

// Indexed by strength up to 13: each man short of 13 moves the infantry picture on by 3. Strength
// 10 in the first colour group gives 1000 + 9 = 1009.
constexpr std::int16_t kStrengthOffset[14] = {100, 36, 33, 30, 27, 24, 21, 18, 15, 12, 9, 6, 3, 0};

constexpr ClassGroup kCycleClasses{49, 172, 179, 187, 188};
constexpr ClassGroup kAntiTankTeams{2, 29, 142, 146, 165, 206, 207, 208, 209, 212, 213, 244};

void SingleBody(MapObjectRecord& o, std::int16_t body)
{
    o.TurretPicture = -1;
    o.HullPicture = body;
    o.TurretFacing = 0;
}

} // namespace

void SetUnitSpriteByStrength(std::int16_t unit)
{
    if (unit < 0 || unit >= UnitCount || unit >= kMaxUnits) return;
    const UnitRecord& u = gUnit[unit];
    const int kind = UnitClassKind[u.UnitClass];
    if (!u.InUse || kCycleClasses(u.UnitClass) || kind < 3 || kind > 5) return;
    MapObjectRecord& o = gLoc[unit];
    // The unit's own movement type: the class table gives every Area SAM type 0.
    if (u.UnitClass == 16 && (u.Speed > 0 || u.MoveClass > 0)) {
        o.TurretPicture = -1;
        return;
    }
    // Strength above 13 uses the full-strength picture, which also keeps the offset table's index
    // in range.
    const int s = std::min<int>(u.Strength, 13);
    if (s == 0) {
        o.TurretPicture = -1;
        return;
    }
    const std::uint8_t side = u.Side < 2 ? u.Side : 0;
    const int g = SideColourGroup[side];
    // A group outside the five picture sets changes nothing.
    if (g < 0 || g > 4) return;
    const NationPictures& p = kPictures[g];
    // The team and cavalry classes are matched before the general gun case, so they keep their
    // single-body pictures even when their kind is 3.
    if (kAntiTankTeams(u.UnitClass)) return SingleBody(o, p.AntiTankBody);
    if (MachineGunOrGrenadeLauncherClasses(u.UnitClass)) return SingleBody(o, p.MachineGunBody);
    if (u.UnitClass == 3 || u.UnitClass == 150) {
        // With a base of 1057, strength 3 shows 1057, strength 4 shows 1054, and 8 or more shows
        // 1051.
        const int step = std::min(s / 4, 2);
        return SingleBody(o, static_cast<std::int16_t>(p.CavalryBase - 3 * step));
    }
    if (kind == 3) {
        // Strength 1 gives step 1 and picture 2809 from base 2812; from strength 6 the step stays
        // at 4, giving 2800. The hull picture is left as it was.
        const int step = std::min(s / 2 + 1, 4);
        o.TurretPicture = static_cast<std::int16_t>(p.GunBase - 3 * step);
        o.TurretFacing = o.HullFacing;
        return;
    }
    SingleBody(o, static_cast<std::int16_t>(p.InfantryBase + kStrengthOffset[s]));
}
