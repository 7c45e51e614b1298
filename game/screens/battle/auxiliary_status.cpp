/*
 * Steps a unit through its three auxiliary states and copies the new state down the chain of units
 * it carries. Units that may not have one are reset to none, with a rule message held on the
 * message bar for a second.
 */
#include "game/screens/battle/auxiliary_status.h"

#include "game/core/shell/screen_layout.h"

#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/text_output.h"

namespace {
// Loads followed after the first passenger, so at most 13 are marked; the limit also ends the walk
// if the passenger links form a loop.
constexpr int kFurtherLoads = 12;
}

void CycleAuxiliaryStatus(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits || unit >= UnitCount) return;
    UnitRecord& u = gUnit[unit];
    if (u.Side == 1 || unit == FirstUnitOfSide(0)) {
        ShowAuxiliaryRuleMessage(u.Side == 1 ? 6 : 5);
        u.AuxStatus = 0;
        return;
    }
    // The state runs 0, 1, 2 and back to 0.
    u.AuxStatus = static_cast<std::uint8_t>((u.AuxStatus + 1) % 3);
    // State 2 records the unit's present hex in the entry fields; leaving it clears them. The
    // carried units receive the status only, not the hex.
    if (u.AuxStatus == 2) {
        u.EntryX = static_cast<std::uint8_t>(gLoc[unit].X);
        u.EntryY = static_cast<std::uint8_t>(gLoc[unit].Y);
    } else {
        u.EntryX = 0;
        u.EntryY = 0;
    }
    std::int16_t load = u.Passenger;
    for (int i = 0; i <= kFurtherLoads && load >= 0 && load < kMaxUnits; ++i) {
        gUnit[load].AuxStatus = u.AuxStatus;
        load = gUnit[load].Passenger;
    }
}

void ShowAuxiliaryRuleMessage(std::int16_t code)
{
    static const char* const kMessages[] = {
        "This option is not available for 'Fixed Auxiliary' units in deployment",
        "Loading/unloading is not available for 'Fixed Auxiliary' units in deployment",
        "HQ option is not available for Auxiliary units",
        "Cannot change deployment position of 'Fixed Auxiliary' units",
        "Cannot change deployment facing of 'Fixed Auxiliary' units",
        "The HQ unit will NOT form part of the auxiliary troops for the User Campaign scenario - ignored",
        "Auxiliary status is only valid for the Human player in User Campaign scenarios - ignored",
    };
    // The rule's bar has a fill of its own (colour 15), unlike the battle's messages.
    constexpr std::uint8_t kRuleBar = 15;
    ClearMessageBar();
    FillPaneRecorded(kPaneMessageBar, kRuleBar);
    // Any code outside 1 to 6 shows the first message, so the index stays within the table.
    PrintAt(3, 3, "%s", kMessages[code >= 1 && code <= 6 ? code : 0]);
    PresentScreen();
    // The wait blocks, so the screen must be presented before it for the message to be seen.
    WaitMs(1000);
}
