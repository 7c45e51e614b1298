// A snapshot of a full battle into a recording channel: 1000 units and 32000
// pictured map objects (and 1000 leaders). The goal is under 2 ms.
#include <cstring>

#include <benchmark/benchmark.h>

#include "game/data/recorder/recorder.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/records_tables.h"

namespace {

// Fills every unit, leader and map object slot, then times RecordSnapshot alone; the tables are
// wiped afterwards because they are globals that outlive this benchmark.
void BM_RecordSnapshotFullBattle(benchmark::State& state)
{
    for (int i = 0; i < kMaxUnits; ++i) {
        gUnit[i].InUse = 1;
        gLeader[i].Active = 1;
    }
    UnitCount = kMaxUnits;
    for (int i = 0; i < kMapObjects; ++i) {
        // Lays the objects out row by row, 160 to a row: object 161 lands at column 1, row 1.
        gLoc[i].X = static_cast<std::int16_t>(i % 160);
        gLoc[i].Y = static_cast<std::int16_t>(i / 160);
        gLoc[i].HullPicture = static_cast<std::int16_t>(i % 300);
    }
    OpenRecorderChannel(kRecorderCapacity, 0, true);
    std::int64_t bytes = 0, events = 0;
    for (auto _ : state) {
        // Rewinding before each snapshot makes each iteration write from the same place, so
        // WritePosition can be added up as that snapshot's size.
        SetRecorderPositions(0, 0, 0);
        RecordSnapshot();
        bytes += gRecChannel[0].WritePosition;
        events += kMaxUnits * 2 + kMapObjects;
    }
    FreeRecorderChannel(0);
    std::memset(gUnit, 0, sizeof gUnit);
    std::memset(gLeader, 0, sizeof gLeader);
    // Bytes of 0xFF make the 16-bit X and Y read -1 instead of the valid hex (0, 0).
    std::memset(gLoc, 0xFF, sizeof gLoc);
    UnitCount = 0;
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecordSnapshotFullBattle)->Unit(benchmark::kMicrosecond);

} // namespace
