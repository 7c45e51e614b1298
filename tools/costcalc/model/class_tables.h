// The calculator's per-set class tables: class names, default movement
// types and the class lists that pick routines, extras and special rules.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace costcalc {

inline constexpr int kClasses = 256;

// An inclusive range of class ids; {n} alone is the single class n.
struct ClassRange {
    int lo;
    int hi = -1;
};

// A set of class ids, written as the ranges the tables list.
class ClassList {
public:
    constexpr ClassList() = default;
    constexpr ClassList(std::initializer_list<ClassRange> ranges)
    {
        for (ClassRange r : ranges) {
            int hi = r.hi < 0 ? r.lo : r.hi;
            for (int c = r.lo; c <= hi; ++c) bits_[static_cast<std::size_t>(c)] = true;
        }
    }
    constexpr bool Has(int cls) const { return cls >= 0 && cls < kClasses && bits_[static_cast<std::size_t>(cls)]; }

private:
    std::array<bool, kClasses> bits_{};
};

// Class name of a class id in the modern or the WW2 set.
std::string_view ClassName(bool ww2, int cls);

// Default movement type (0 to 8) of a class id in the modern or the WW2 set.
std::uint8_t DefaultMoveType(bool ww2, int cls);

// The class routine that prices a unit class.
enum class ClassRoutine {
    Mortar,
    AAA,
    OnMapArty,
    StrikePlane,
    TransportPlane,
    OFFMapArty,
    Spotter,
    Helicopter,
    Others,
};
ClassRoutine RoutineOfClass(bool ww2, int cls);

// Class extras in units of the class scale, with their debug line; 0 and an
// empty line for a class without extras.
struct ClassExtra {
    int units;
    std::string_view line;
};
ClassExtra ExtraOfClass(bool ww2, int cls);

bool IsFortClass(bool ww2, int cls);
bool IsEliteClass(bool ww2, int cls);
bool IsScoutClass(int cls);        // same list in both sets
bool IsFreeClass(int cls);         // crews and boats
inline constexpr int kHqClass = 55;
bool IsDemolitionClass(bool ww2, int cls);

// Classes whose weapon slots and special weapons add extras (both sets).
bool IsSlotExtrasClass(int cls);
// Classes whose AP rounds cost 1.75 times as much (modern set only).
bool IsHeavyApClass(int cls);
// Classes whose carrying capacity counts extra above 100.
bool IsCargoLiftClass(int cls);
// Classes whose EW value 15 means GPS-guided artillery (debug line only).
bool IsGpsArtilleryClass(int cls);

} // namespace costcalc
