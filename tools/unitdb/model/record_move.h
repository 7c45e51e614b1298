// Moving an entry to another slot: the page as it stands (uncommitted edits
// included) goes whole to the target, and only then is the source cleared.
#pragma once

#include <vector>

#include "tools/unitdb/model/formation_page.h"
#include "tools/unitdb/model/record_pages.h"
#include "tools/unitdb/model/unit_page.h"
#include "tools/unitdb/model/weapon_page.h"

namespace unitdb {

// Whether the target slot holds a named entry (the user is asked before it is overwritten).
bool TargetNamed(const OBRecord& record, EditorPage page, int target);

// Each returns true when moved. The page's check (weapon slots, formation
// rules) runs first: a refused entry changes neither slot. Moving onto itself
// or to a target outside 1..last does nothing. NumberTextError from a bad box
// also changes nothing.
bool MoveUnit(OBRecord& record, const ObNameTables& names, int from, int to, const PageTexts& edits,
              std::vector<PageMessage>& messages);
bool MoveWeapon(OBRecord& record, int from, int to, const PageTexts& edits);
bool MoveFormation(OBRecord& record, int from, int to, const FormationPage& page,
                   std::vector<PageMessage>& messages);

} // namespace unitdb
