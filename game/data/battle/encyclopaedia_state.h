// Whether the unit-type encyclopaedia runs: the unit panels draw plainer
// pictures and the icon number while it does.
#pragma once

#include <cstdint>

// 1 while the encyclopaedia runs.
extern std::uint8_t EncyclopaediaOpen;
