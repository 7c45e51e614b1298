// The pages of the unit list that the purchase, formation buy and change-unit
// screens show on the right: the first unit of every earlier page, so that
// "Previous" goes back the way "Next" came.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr std::int16_t kUnitListRow = 5000;  // + unit
inline constexpr std::int16_t kUnitListPrevious = 6000, kUnitListNext = 6001, kUnitListFirst = 6002;

class UnitListPages {
public:
    // Back to the side's first unit with no earlier pages.
    void Reset(std::int16_t side);
    std::int16_t First() const { return first_; }
    // The last unit the list showed: the next page starts with it.
    void SetLast(std::int16_t last) { last_ = last; }
    std::size_t Depth() const { return stack_.size(); }

    // The paging buttons; false for any other id.
    bool Act(std::int16_t id, std::int16_t side);
    // After the formation of `deleted` went: the page starts where its units now stand.
    void AfterDelete(std::int16_t deleted, std::int16_t side);

private:
    // As deep as a side's units can page: a fixed stack of 20 pages would
    // overflow on a long list from a file.
    std::vector<std::int16_t> stack_;
    std::int16_t first_ = -1;
    std::int16_t last_ = -1;
};
