#include "game/core/numbers/random.h"

#include <utility>

#include "platform/clock.h"

namespace {

// xorshift64*: small, fast and good enough for game chances; the top 31 bits
// of its output are the draw.
std::uint64_t gState = 0x853C49E6748FEA9BULL;
ScriptedRandom* gScript = nullptr;

std::uint32_t DrawFor(std::int32_t n)
{
    if (gScript) return gScript->Next(n);
    gState ^= gState >> 12;
    gState ^= gState << 25;
    gState ^= gState >> 27;
    return static_cast<std::uint32_t>((gState * 0x2545F4914F6CDD1DULL) >> 33);
}

} // namespace

void SeedRandom(std::uint32_t seed)
{
    // Spread the seed so that near seeds start far apart; never the all-zero state.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    gState = (z ^ (z >> 31)) | 1;
}

void SeedRandomFromClock()
{
    SeedRandom(plat::Milliseconds());
}

std::uint32_t DrawRandom()
{
    return DrawFor(0);
}

std::int16_t Random(std::int16_t n)
{
    if (n == 0) return 0;
    const std::int32_t draw = static_cast<std::int32_t>(DrawFor(n) & 0x7FFFFFFF);
    // The remainder takes the draw's sign, so a negative n gives 0 .. |n| - 1 too.
    return static_cast<std::int16_t>(draw % static_cast<std::int32_t>(n));
}

std::int16_t RandomRange1(std::int16_t n)
{
    if (n == 0) return 0;
    return static_cast<std::int16_t>(Random(n) + 1);
}

ScriptedRandom::ScriptedRandom(std::vector<std::uint32_t> draws) : draws_(std::move(draws)), previous_(gScript)
{
    gScript = this;
}

ScriptedRandom::~ScriptedRandom()
{
    gScript = previous_;
}

std::uint32_t ScriptedRandom::Next(std::int32_t n)
{
    requests_.push_back(n);
    if (next_ >= draws_.size()) {
        exhausted_ = true;
        return 0;
    }
    return draws_[next_++];
}
