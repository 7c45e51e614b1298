#include "game/data/ob_cache.h"

// not yet built: rebuilding the unit-type and weapon caches from the loaded
// units (the caches' own file replaces this when it defines the routine).
void RebuildTypeCaches(bool) {}
