// Small helpers shared by the check files (not part of the checks' interface).
#pragma once

#include <string>
#include <vector>

#include "tools/unitdb/model/ob_document.h"

namespace unitdb {

inline const OBUnit& Unit(const OBRecord& r, int u) { return r.units[static_cast<std::size_t>(u)]; }
inline const OBWeapon& Weapon(const OBRecord& r, int w) { return r.weapons[static_cast<std::size_t>(w)]; }
inline const OBFormation& Formation(const OBRecord& r, int f) { return r.formations[static_cast<std::size_t>(f)]; }

std::string Number2(int n);   // "%.2d"

// Flags indexed by member value 0..65535: whether some formation slot holds it.
std::vector<char> MemberTable(const OBRecord& r);

} // namespace unitdb
