#include "game/core/shell/state_resets.h"

#include <vector>

namespace battle_reset {

namespace {
std::vector<ResetFn>& Resets()
{
    static std::vector<ResetFn> resets;  // filled during static initialisation only
    return resets;
}
} // namespace

void Register(ResetFn fn)
{
    if (fn != nullptr) Resets().push_back(fn);
}

void RunRegistered()
{
    for (ResetFn fn : Resets()) fn();
}

} // namespace battle_reset
