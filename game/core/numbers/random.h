// The one process-wide random generator. Every chance test of the game draws
// from it, one draw a call, so a reseeded game replays the same sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// 0 when n is 0 (no draw); otherwise one draw mod n, in 0 .. |n| - 1.
std::int16_t Random(std::int16_t n);
// 0 when n is 0 (no draw); otherwise Random(n) + 1, in 1 .. |n|.
std::int16_t RandomRange1(std::int16_t n);
// Restarts the generator.
void SeedRandom(std::uint32_t seed);
// Reseeds from the process clock in milliseconds (screens and the save code).
void SeedRandomFromClock();
// One raw draw, uniform over 0 .. 2^31 - 1.
std::uint32_t DrawRandom();

// For tests: while alive, draws come from a list instead of the generator, and
// every draw is logged with the n it was made for, so a test can check what a
// rule drew and in which order. A draw of v for Random(n) gives v mod n, so a
// script of small values reads as the results themselves. Past the end of the
// list every draw gives 0 and Exhausted() turns true.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> draws = {});
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void Append(std::uint32_t draw) { draws_.push_back(draw); }
    // The n of every draw made so far (0 for a raw DrawRandom).
    const std::vector<std::int32_t>& Requests() const { return requests_; }
    std::size_t Used() const { return next_; }
    bool Exhausted() const { return exhausted_; }

    std::uint32_t Next(std::int32_t n);

private:
    std::vector<std::uint32_t> draws_;
    std::vector<std::int32_t> requests_;
    std::size_t next_ = 0;
    bool exhausted_ = false;
    ScriptedRandom* previous_;
};
