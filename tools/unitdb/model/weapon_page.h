// The Weapons page and the Info page: show and save over the working copy.
#pragma once

#include <string>
#include <vector>

#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/page_texts.h"

namespace unitdb {

const std::vector<NumericField<OBWeapon>>& WeaponNumericFields();

struct WeaponPage {
    PageTexts edits;    // "WeaponNameEdit", "WeaponClassEdit", ...
    PageTexts labels;   // "WeaponNumberLabel", "WeaponClassLabel"
};

// The size box always shows "0": the byte is obsolete.
WeaponPage ShowWeapon(const OBRecord& record, int weapon);

// Every box through ClampNumberText(0, 255); all or none (NumberTextError).
OBWeapon ReadWeaponPage(const PageTexts& edits, const OBWeapon& stored);
bool SaveWeapon(const PageTexts& edits, OBRecord& record, int weapon);

WeaponPage EraseWeaponPage(int weapon);

// The Info page's one box: the comment, untrimmed, at most 80 characters.
inline constexpr std::size_t kCommentChars = 80;
bool SaveInfo(const std::string& text, OBRecord& record);

} // namespace unitdb
