/*
 * Forwards time and sleep requests to the installed clock source, which is the steady system clock
 * until SetClockSource names another. gClock is a plain pointer without a lock, so switch clocks
 * only while no other thread is using them.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace plat {

namespace {

class SystemClock final : public ClockSource {
public:
    // The cast keeps the low 32 bits, so measure intervals by unsigned subtraction, which stays
    // right across the wrap.
    std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(Microseconds() / 1000); }
    std::uint64_t Microseconds() override
    {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock gSystemClock;
ClockSource* gClock = &gSystemClock;

} // namespace

void SetClockSource(ClockSource* clock) { gClock = clock ? clock : &gSystemClock; }

std::uint32_t Milliseconds() { return gClock->Milliseconds(); }
std::uint64_t HighResolutionTicks() { return gClock->Microseconds(); }
std::uint64_t HighResolutionFrequency() { return 1'000'000; }
void SleepMs(std::uint32_t ms) { gClock->Sleep(ms); }

} // namespace plat
