// Millisecond and high-resolution clocks and sleeping, replaceable by tests.
#pragma once

#include <cstdint>

namespace plat {

// Where the time comes from. The default reads the system's steady clock;
// tests install a ManualClock so that waits and timers run without waiting.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual std::uint32_t Milliseconds() = 0;  // wraps after 49.7 days, like the system tick count
    virtual std::uint64_t Microseconds() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
};

// A clock that moves only when told to, or when something sleeps on it.
class ManualClock final : public ClockSource {
public:
    explicit ManualClock(std::uint64_t startMicroseconds = 0) : now_(startMicroseconds) {}
    std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(now_ / 1000); }
    std::uint64_t Microseconds() override { return now_; }
    void Sleep(std::uint32_t ms) override { now_ += static_cast<std::uint64_t>(ms) * 1000; }
    void AdvanceMs(std::uint64_t ms) { now_ += ms * 1000; }

private:
    std::uint64_t now_;
};

// Installs a clock (nullptr restores the system clock); the caller keeps it alive.
void SetClockSource(ClockSource* clock);

std::uint32_t Milliseconds();
std::uint64_t HighResolutionTicks();      // microseconds
std::uint64_t HighResolutionFrequency();  // ticks a second: 1,000,000
void SleepMs(std::uint32_t ms);

// Installs a clock for the lifetime of a scope.
class ScopedClock {
public:
    explicit ScopedClock(ClockSource& clock) { SetClockSource(&clock); }
    ~ScopedClock() { SetClockSource(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace plat
