#include "game/data/recorder/recorder.h"

// not yet built: the battle recorder's channels; until they are, no event is kept.
void RecordEvent(std::int32_t, std::int32_t) {}

// not yet built: the battle recorder's channels; the fields are not kept either.
void RecordEvent(std::int32_t, std::initializer_list<std::int32_t>) {}
