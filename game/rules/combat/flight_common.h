// The pieces every flight over the tactical map is built from: the start,
// the zones and the entry hex, the course, one hex step, the engine sound,
// reaction fire on the way, going down, the crash, and the end.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

// Zone or direction value meaning "beyond the map" for a dropped aim hex.
inline constexpr std::int16_t kNoAimHex = 999;

struct Flight {
    std::int16_t u = 0;
    std::int16_t savedDelay = 0;
    std::int16_t x = 0, y = 0;          // the hex the aircraft is over
    std::int16_t d = 0, back = 0;       // course and its reverse
    int steps = 0;                      // hexes flown
    int sinceReaction = 0;              // hexes since the last reaction-fire check
    bool crashed = false;

    UnitRecord& A() const;
    MapObjectRecord& L() const;
};

enum class FlightView { Enemy, Own };

// Delay forced, text background 0, display icon, viewing side, mission fields reset.
void StartFlight(Flight& f, std::int16_t delay, FlightView view);
// Zones above 7 become entry 1 and exit 4.
void FixFlightZones(UnitRecord& a);
// The hex direction the aircraft comes from (entry) or leaves by (exit).
std::int16_t FlightEntryDirection(std::int16_t u);
std::int16_t FlightExitDirection(std::int16_t u);
// Steps from (sx, sy) toward the entry side until within two hexes of an edge;
// maxSteps 0 means no limit other than the map.
void FindEntryHex(Flight& f, std::int16_t sx, std::int16_t sy, int maxSteps);
// Inbound course from the entry hex toward (sx, sy); the aircraft is placed on
// the entry hex, shown and the view centred; the message bar is cleared, ink 14.
void PlaceOnCourse(Flight& f, std::int16_t sx, std::int16_t sy, bool clearPane);
// The air-mobile and level flights: movement marked as 4, both flight heights,
// the entry hex from (x, y) within 60 steps, placed on course, the map cursor hidden.
void EnterTowards(Flight& f, std::int16_t x, std::int16_t y, std::int16_t height, bool clearPane);
// The run is given up: the message, the mission cleared and the aim dropped.
void AbortRun(Flight& f, int& aimX, bool& brokenOff);
// One hex along the course at the given altitude; true on every 8th step.
bool StepFlight(Flight& f, std::int16_t altitude);
// 84 for a fast small aircraft, 201 for a fast large one, else `slow`.
std::int16_t EngineSoundOf(const UnitRecord& a, std::int16_t slow);
void PlayEngineSound(const Flight& f, std::int16_t slow = 7);
// Reaction fire once more than `interval` hexes were flown since the last.
void CheckReactionFire(Flight& f, int interval, bool needsIntact);
bool AtDamageCapacity(const UnitRecord& a);
// The aircraft starts to fall: picture, message, target dropped.
void GoDown(Flight& f, int soundWaitMs, bool withSound);
// The aircraft hits the ground and is destroyed; the flight is over.
void CrashFlight(Flight& f, int afterExplosionMs, int beforeSoundMs);
// The course turns for home; hull and turret face the next hex.
void TurnToExit(Flight& f);
// Faces hull and turret toward the next hex along the course.
void FaceAlongCourse(Flight& f);
// Off the map again: status and out-of-play flag, mission fields, delay restored.
void EndFlight(Flight& f, bool clearCursorHidden);
// Messages in the message bar.
void FlightMessage(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// A message in ink 14 without background, then the ink back to 10.
void FlightAlert(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
