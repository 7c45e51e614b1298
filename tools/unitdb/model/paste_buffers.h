// The paste buffers that carry units, weapons and formations between OB
// files, the transfer records that carry one entry between the page on show
// and a buffer, and the conversions between a page's control texts and a
// transfer record. No screen here: the copy/paste dialog and the pages show
// what these functions return.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/ob_names.h"
#include "tools/unitdb/model/page_texts.h"

namespace unitdb {

// The source nation of an empty buffer entry.
inline constexpr std::int32_t kNoSourceNation = 100;
inline constexpr int kPasteBufferEntries = 999;

// PasterKind of the dialog: which buffer and which page.
enum class PasteKind : int { Weapons = 0, Units = 1, Formations = 2 };
// PasterOp of the dialog.
enum class PasteOp : int { Paste = 1, Copy = 2 };

template <class Record>
struct XferRecord {
    Record record;
    std::int32_t sourceNation = 0;
};
using XferUnit = XferRecord<OBUnit>;
using XferWeapon = XferRecord<OBWeapon>;
using XferFormation = XferRecord<OBFormation>;

template <class Record>
struct PasteEntry {
    Record record;
    std::int32_t sourceNation = kNoSourceNation;
    std::uint8_t used = 0;
};

// Entries 1..999 of each buffer; entry 0 is never used.
struct PasteBuffers {
    std::array<PasteEntry<OBUnit>, kPasteBufferEntries + 1> units;
    std::array<PasteEntry<OBWeapon>, kPasteBufferEntries + 1> weapons;
    std::array<PasteEntry<OBFormation>, kPasteBufferEntries + 1> formations;
};

// The dialog's two check boxes; they keep their state between openings.
struct PasteOptions {
    bool armourOnly = false;        // PasteArmourOnly
    bool asTargetNation = false;    // PasteAsTargetNation
};

// Every entry of the three buffers empty (used 0, source nation 100).
void InitPasteBuffers(PasteBuffers& buffers);

// Entries a Copy All or a Paste All covers: 249 weapons, 999 units or formations.
int PasteAllCount(PasteKind kind);

// "Select unit buffer to COPY to" and its sisters.
std::string BufferStatusText(PasteKind kind, PasteOp op);

// The list line of entry i (1..999) of the kind's buffer.
std::string BufferListLine(const PasteBuffers& buffers, PasteKind kind, int i, const ObNameTables& names);
std::vector<std::string> BufferListLines(const PasteBuffers& buffers, PasteKind kind, const ObNameTables& names);

// Single entries: store marks the entry used with the transfer record's
// content; fetch copies a used entry into the transfer record and answers
// false for an empty one (the transfer record is then left alone).
void StoreUnitEntry(PasteBuffers& buffers, int i, const XferUnit& xfer);
void StoreWeaponEntry(PasteBuffers& buffers, int i, const XferWeapon& xfer);
void StoreFormationEntry(PasteBuffers& buffers, int i, const XferFormation& xfer);
bool FetchUnitEntry(const PasteBuffers& buffers, int i, XferUnit& xfer);
bool FetchWeaponEntry(const PasteBuffers& buffers, int i, XferWeapon& xfer);
bool FetchFormationEntry(const PasteBuffers& buffers, int i, XferFormation& xfer);

// Copy All: the kind's entries 1..N of the buffer become the document's, used
// where the name is not empty, source nation the current nation. Returns the
// number of entries marked used.
int CopyAllToBuffer(PasteBuffers& buffers, PasteKind kind, const OBRecord& record, int currentNation);

// Used entries among 1..N of the kind's buffer.
int CountUsedEntries(const PasteBuffers& buffers, PasteKind kind);

// Paste All: the document's entries whose buffer entry a copy filled become
// that entry's record; entries never filled leave the document alone.
// Returns the entry numbers written.
std::vector<int> PasteAllFromBuffer(const PasteBuffers& buffers, PasteKind kind, OBRecord& record);

// The question Paste All asks first, and the refusal for an empty buffer.
std::string PasteAllQuestion(PasteKind kind, int count);
std::string EmptyBufferText(PasteKind kind);
// What a single paste says when the chosen line holds nothing.
std::string EmptyEntryText(int i);
inline constexpr const char* kNoLineChosenText = "No buffer entry was chosen: nothing pasted.";

// ---- Page texts ----------------------------------------------------------
// A page is read and filled through its controls' names, so the conversion
// does not depend on how the page is built.
struct ControlText {
    std::string control;
    std::string text;
    bool operator==(const ControlText&) const = default;
};
using ControlTexts = std::vector<ControlText>;

// Reads the page's edits into the transfer record (source nation = current
// nation) with the page's own clamps, which fit each field's width; the
// record changes only when every edit converts: on a conversion error the
// message is filled and false returned.
bool FillXferBufferUnit(const PageTexts& page, int currentNation, XferUnit& xfer, std::string* error = nullptr);
bool FillXferBufferWpn(const PageTexts& page, int currentNation, XferWeapon& xfer, std::string* error = nullptr);
bool FillXferBufferFormation(const PageTexts& page, int currentNation, XferFormation& xfer,
                             std::string* error = nullptr);

// The control texts a paste puts on the page, in the order they are set.
// Armour-only unit pastes set the number label and the 21 armour edits only.
struct PasteContext {
    int currentEntry = 1;   // CurrentUnit, CurrentWeapon or CurrentFormation
    int currentNation = 0;
    PasteOptions options;
};
ControlTexts PasteToUnit(const XferUnit& xfer, const PasteContext& ctx, const OBRecord& record,
                         const ObNameTables& names);
ControlTexts PasteToWeapon(const XferWeapon& xfer, const PasteContext& ctx);
ControlTexts PasteToFormation(const XferFormation& xfer, const PasteContext& ctx, const OBRecord& record,
                              const ObNameTables& names);

// The edit names of the 21 armour values (steel, HEAT, ERA; seven facings each).
const std::array<const char*, 21>& UnitArmourEdits();

} // namespace unitdb
