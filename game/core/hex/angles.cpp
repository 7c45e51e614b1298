/*
 * Does whole-degree angle arithmetic, wrapped differences on a ring of n steps, and the effective
 * thickness of sloped armour.
 */
#include "game/core/hex/angles.h"

#include <cmath>
#include <cstdlib>

#include "game/core/hex/hexgeom.h"

namespace {

constexpr std::int16_t kDirectionAngle[6] = {0, 63, 117, 180, 243, 297};

} // namespace

std::int16_t AngleDifference(std::int16_t a, std::int16_t b)
{
    int d = std::abs(a - b);
    // Takes the shorter way round: 350 and 10 differ by 340, which becomes 20.
    if (d > 180) d = std::abs(d - 360);
    return static_cast<std::int16_t>(d);
}

std::int16_t WrapAngle(std::int16_t a)
{
    // Corrects by one turn only, so the input must lie between -360 and 719.
    if (a > 359) return static_cast<std::int16_t>(a - 360);
    if (a < 0) return static_cast<std::int16_t>(a + 360);
    return a;
}

std::int16_t DirectionAngle(std::int16_t direction)
{
    return direction >= 0 && direction < 6 ? kDirectionAngle[direction] : 0;
}

std::int16_t WrappedDifference(std::int16_t a, std::int16_t b, std::int16_t n)
{
    // Signed shortest step from a to b: with n = 6, going from 5 to 1 gives -4, then 2.
    int d = b - a;
    if (d < (-n) / 2)
        d += n;
    else if (d > n / 2)
        d -= n;
    return static_cast<std::int16_t>(d);
}

std::int32_t AbsValue(std::int32_t v)
{
    return v < 0 ? -v : v;
}

std::int16_t EffectiveArmour(std::int16_t thickness, std::int16_t angle)
{
    const float t = thickness;
    const float a = static_cast<float>(std::abs(angle));
    const float tn = std::tan(a * 3.14159f / 180.0f);
    // The root equals 1/cos of the angle, so 100 at 60 degrees gives 200; adding 0.5 rounds to
    // nearest.
    return static_cast<std::int16_t>(t * std::sqrt(1.0f + tn * tn) + 0.5f);
}
