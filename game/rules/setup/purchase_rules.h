// The rules behind the purchase screens: the callers' context flags, which
// formation templates a side may buy and under which category they are
// listed, and deleting a bought formation with its refunds.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/setup/setup_state.h"

// Set by the callers of the purchase screen (not saved): the rebuild buys
// with the screen and runs it, the rebuild and the editor hide EXIT.
// CoreForcePurchase (setup_state.h) marks a new campaign's core purchase.
extern std::uint8_t RebuildPurchase;
extern std::uint8_t InRebuild;
extern std::uint8_t PurchaseExitHidden;

inline constexpr int kPurchaseRowsPerPage = 25;
inline constexpr int kPurchaseCategories = 4;  // 1 ARMOUR, 2 ARTILLERY, 3 INFANTRY, 4 MISC

// The air tests of every template of the loaded OB, made when the screen opens.
struct TemplateAirTests {
    std::uint8_t Helicopter[1000];
    std::uint8_t Aircraft[1000];
    std::uint8_t AirStrike[1000];
};
void ComputeTemplateAirTests(TemplateAirTests& tests);

struct PurchaseRow {
    std::int16_t Template;
    std::int16_t ShownType;  // the type of the row's help and photo
};

// The templates the side may buy under the category, ordered by class group,
// class and template number. Needs BuildAvailableTypes for the side.
std::vector<PurchaseRow> ListPurchaseTemplates(std::int16_t side, int category, const TemplateAirTests& tests);
// The same rows by the plain walk of every group, class and template.
std::vector<PurchaseRow> ListPurchaseTemplatesByWalk(std::int16_t side, int category, const TemplateAirTests& tests);

// What deleting unit u's formation needs.
enum class DeleteVerdict {
    Allowed,
    Auxiliary,    // "You cannot delete an auxiliary troop formation!"
    Refused,      // the force HQ or formation 0: nothing is said
    AskCore,      // a core formation the player may delete after a question
    CoreRefused,  // "You cannot delete an existing core formation!"
};
DeleteVerdict CheckFormationDeletion(std::int16_t unit);
// Removes unit u's formation with its units, refunding their prices (into
// gAllowed when returnToAllowed, else off gSpent) and at most one air strike;
// the formations it led go to its superior HQ.
void DeleteFormationOfUnit(std::int16_t unit, bool returnToAllowed);
// The first unit of a unit-list page after a deletion (a the page's first
// unit, b the last listed, c the deleted unit), or -1 to go back a page.
std::int16_t UnitListStartAfterDelete(std::int16_t a, std::int16_t b, std::int16_t c);
