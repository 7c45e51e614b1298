/*
 * Pages through a side's unit list by first unit: going forward stacks the current start, going
 * back pops it.
 */
#include "game/screens/setup/unit_list_pages.h"

#include "game/data/ob/slots.h"

#include "game/rules/setup/purchase_rules.h"

void UnitListPages::Reset(std::int16_t side)
{
    stack_.clear();
    first_ = FirstUnitOfSide(side);
}

bool UnitListPages::Act(std::int16_t id, std::int16_t side)
{
    if (id == kUnitListPrevious) {
        if (stack_.empty()) {
            first_ = FirstUnitOfSide(side);
        } else {
            first_ = stack_.back();
            stack_.pop_back();
        }
    } else if (id == kUnitListNext) {
        // The next page starts at last_, so SetLast must have run for the page on show.
        stack_.push_back(first_);
        first_ = last_;
    } else if (id == kUnitListFirst) {
        Reset(side);
    } else {
        return false;
    }
    return true;
}

void UnitListPages::AfterDelete(std::int16_t deleted, std::int16_t side)
{
    const std::int16_t start = UnitListStartAfterDelete(first_, last_, deleted);
    if (start < 0) {
        Act(kUnitListPrevious, side);
    } else {
        first_ = start;
        if (!stack_.empty()) stack_.back() = start;
    }
    // The start just chosen may itself be out of use, so it is checked last.
    if (!IsUnitInUse(first_)) first_ = FirstUnitOfSide(side);
}
