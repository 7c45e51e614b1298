/*
 * Carries units, weapons and formations between OB files by way of paste buffers. A single copy
 * runs from the page's texts through FillXfer into a transfer record and on through Store into a
 * buffer entry; a single paste runs back through Fetch and a PasteTo function, which returns
 * control texts and changes no document. Copy All and Paste All skip the transfer record and move
 * whole records between buffer and document. An entry's used mark decides whether its record
 * counts. The buffers belong to the caller, who passes them into each call.
 */
#include "tools/unitdb/model/paste_buffers.h"

#include <cstdio>
#include <stdexcept>

#include "tools/unitdb/model/formation_page.h"
#include "tools/unitdb/model/unit_page.h"
#include "tools/unitdb/model/weapon_page.h"

namespace unitdb {

namespace {

// Resets only the mark and the source; the old record stays in place, so readers must test used
// before they trust its content. The source value 100 lies outside the nations 1..99 that have
// names.
template <class Entry>
void EmptyEntry(Entry& e)
{
    e.used = 0;
    e.sourceNation = kNoSourceNation;
}

template <class Array>
void EmptyAll(Array& entries)
{
    for (auto& e : entries) EmptyEntry(e);
}

// The precision pads with zeros to at least three digits and cuts nothing: 7 gives "007" and 1000
// stays "1000".
std::string Padded3(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.3d", n);
    return buf;
}

// Does no range check of its own; BufferListLine tests i with InBuffer before it calls this.
std::string BufferName(const PasteBuffers& b, PasteKind kind, int i)
{
    switch (kind) {
    case PasteKind::Weapons: return b.weapons[static_cast<std::size_t>(i)].record.name;
    case PasteKind::Units: return b.units[static_cast<std::size_t>(i)].record.name;
    case PasteKind::Formations: return b.formations[static_cast<std::size_t>(i)].record.name;
    }
    return {};
}

template <class Entry>
void EntryState(const Entry& e, bool& used, std::int32_t& source)
{
    used = e.used != 0;
    source = e.sourceNation;
}

// A kind outside the enum leaves used and source untouched, which is why the callers give both a
// value first. The index is not checked here either.
void EntryStateOf(const PasteBuffers& b, PasteKind kind, int i, bool& used, std::int32_t& source)
{
    auto k = static_cast<std::size_t>(i);
    switch (kind) {
    case PasteKind::Weapons: EntryState(b.weapons[k], used, source); return;
    case PasteKind::Units: EntryState(b.units[k], used, source); return;
    case PasteKind::Formations: EntryState(b.formations[k], used, source); return;
    }
}

// The arrays have 1000 slots so that entry numbers serve directly as indexes; slot 0 is refused
// here.
bool InBuffer(int i) { return i >= 1 && i <= kPasteBufferEntries; }

template <class Record>
void Store(std::array<PasteEntry<Record>, kPasteBufferEntries + 1>& entries, int i, const XferRecord<Record>& x)
{
    // A number outside 1..999 is dropped without a report, so a caller that must tell the user has
    // to check first.
    if (!InBuffer(i)) return;
    auto& e = entries[static_cast<std::size_t>(i)];
    // Marked used whatever the name holds, unlike CopyAll, which leaves nameless entries unmarked.
    e.used = 1;
    e.sourceNation = x.sourceNation;
    e.record = x.record;
}

template <class Record>
bool Fetch(const std::array<PasteEntry<Record>, kPasteBufferEntries + 1>& entries, int i, XferRecord<Record>& x)
{
    if (!InBuffer(i)) return false;
    const auto& e = entries[static_cast<std::size_t>(i)];
    if (!e.used) return false;
    // Copies the record alone. The source nation in x keeps its earlier value, which the PasteTo
    // functions do not read: they take the nation from the record or the context.
    x.record = e.record;
    return true;
}

// Copies document entries 1..last to the same numbers in the buffer, replacing what was there.
// Entries above last are not touched: a weapon stored singly at 300 outlives a Copy All of
// weapons, which ends at 249. The document array must have more than last elements.
template <class Record, std::size_t N>
int CopyAll(std::array<PasteEntry<Record>, kPasteBufferEntries + 1>& entries, const std::array<Record, N>& doc,
            int last, int currentNation)
{
    for (int i = 1; i <= last; ++i) entries[static_cast<std::size_t>(i)].used = 0;
    int used = 0;
    for (int i = 1; i <= last; ++i) {
        auto& e = entries[static_cast<std::size_t>(i)];
        e.record = doc[static_cast<std::size_t>(i)];
        // An empty name is the sign of an empty document entry. Its record is copied all the same,
        // but without the mark it is neither listed by name nor pasted.
        e.used = e.record.name.empty() ? 0 : 1;
        e.sourceNation = currentNation;
        used += e.used;
    }
    return used;
}

// Writes each filled entry over the document entry of the same number and returns those numbers in
// rising order. The record goes over whole, so a unit or formation keeps the nation it was copied
// with; the as-target-nation option plays no part here.
template <class Record, std::size_t N>
std::vector<int> PasteAll(const std::array<PasteEntry<Record>, kPasteBufferEntries + 1>& entries,
                          std::array<Record, N>& doc, int last)
{
    // Only entries a copy filled are written: an entry never filled holds no
    // record of any file, and writing it would blank the document's entry.
    std::vector<int> written;
    for (int i = 1; i <= last; ++i) {
        const auto& e = entries[static_cast<std::size_t>(i)];
        if (!e.used) continue;
        doc[static_cast<std::size_t>(i)] = e.record;
        written.push_back(i);
    }
    return written;
}

const char* KindWord(PasteKind kind)
{
    switch (kind) {
    case PasteKind::Weapons: return "weapon";
    case PasteKind::Units: return "unit";
    case PasteKind::Formations: return "formation";
    }
    return "";
}

} // namespace

void InitPasteBuffers(PasteBuffers& buffers)
{
    EmptyAll(buffers.units);
    EmptyAll(buffers.weapons);
    EmptyAll(buffers.formations);
}

// CountUsedEntries stops at this bound, so that its count covers the same entries as
// PasteAllFromBuffer. A weapon stored at entry 300 is therefore listed but neither counted nor
// pasted by Paste All.
int PasteAllCount(PasteKind kind) { return kind == PasteKind::Weapons ? kLastWeapon : kPasteBufferEntries; }

std::string BufferStatusText(PasteKind kind, PasteOp op)
{
    std::string text = "Select ";
    switch (kind) {
    case PasteKind::Weapons: text += "weapon buffer "; break;
    case PasteKind::Units: text += "unit buffer"; break;
    case PasteKind::Formations: text += "formation buffer "; break;
    }
    text += op == PasteOp::Paste ? " to PASTE from" : " to COPY to";
    return text;
}

// Builds number, name, source tag and nation name. Entry 7 holding a record from nation 5 starts
// with "007: ", then has the name, the tag "[05]" and the name of nation 5. An entry number
// outside the buffer gives an empty line.
std::string BufferListLine(const PasteBuffers& buffers, PasteKind kind, int i, const ObNameTables& names)
{
    if (!InBuffer(i)) return {};
    bool used = false;
    std::int32_t source = kNoSourceNation;
    EntryStateOf(buffers, kind, i, used, source);
    std::string tag, name, place;
    if (used) {
        // The source is the nation whose file was open at the copy, which can differ from the
        // nation stored in the record.
        tag = (source < 10 ? " [0" : " [") + std::to_string(source) + "] ";
        name = BufferName(buffers, kind, i);
        place = NationName(names, source);
    } else {
        tag = " [..] ";
        name = "*Unused*";
        place = "...";
    }
    if (name.size() < 15) name.resize(16, ' ');
    return Padded3(i) + ": " + name + tag + " " + place;
}

std::vector<std::string> BufferListLines(const PasteBuffers& buffers, PasteKind kind, const ObNameTables& names)
{
    std::vector<std::string> lines;
    lines.reserve(kPasteBufferEntries);
    // Line index 0 belongs to entry 1, so a list selection needs 1 added to become an entry
    // number.
    for (int i = 1; i <= kPasteBufferEntries; ++i) lines.push_back(BufferListLine(buffers, kind, i, names));
    return lines;
}

void StoreUnitEntry(PasteBuffers& b, int i, const XferUnit& x) { Store(b.units, i, x); }
void StoreWeaponEntry(PasteBuffers& b, int i, const XferWeapon& x) { Store(b.weapons, i, x); }
void StoreFormationEntry(PasteBuffers& b, int i, const XferFormation& x) { Store(b.formations, i, x); }
bool FetchUnitEntry(const PasteBuffers& b, int i, XferUnit& x) { return Fetch(b.units, i, x); }
bool FetchWeaponEntry(const PasteBuffers& b, int i, XferWeapon& x) { return Fetch(b.weapons, i, x); }
bool FetchFormationEntry(const PasteBuffers& b, int i, XferFormation& x) { return Fetch(b.formations, i, x); }

int CopyAllToBuffer(PasteBuffers& b, PasteKind kind, const OBRecord& record, int currentNation)
{
    switch (kind) {
    case PasteKind::Weapons: return CopyAll(b.weapons, record.weapons, kLastWeapon, currentNation);
    case PasteKind::Units: return CopyAll(b.units, record.units, kLastUnit, currentNation);
    case PasteKind::Formations: return CopyAll(b.formations, record.formations, kLastFormation, currentNation);
    }
    return 0;
}

// Counts marks only, over the range Paste All covers; a result of 0 means that PasteAllFromBuffer
// would write nothing.
int CountUsedEntries(const PasteBuffers& b, PasteKind kind)
{
    int n = 0;
    for (int i = 1; i <= PasteAllCount(kind); ++i) {
        bool used = false;
        std::int32_t source = 0;
        EntryStateOf(b, kind, i, used, source);
        n += used;
    }
    return n;
}

// Changes the document's record directly, without page or clamps. The returned numbers tell the
// caller which entries were replaced; an empty list means none.
std::vector<int> PasteAllFromBuffer(const PasteBuffers& b, PasteKind kind, OBRecord& record)
{
    switch (kind) {
    case PasteKind::Weapons: return PasteAll(b.weapons, record.weapons, kLastWeapon);
    case PasteKind::Units: return PasteAll(b.units, record.units, kLastUnit);
    case PasteKind::Formations: return PasteAll(b.formations, record.formations, kLastFormation);
    }
    return {};
}

std::string PasteAllQuestion(PasteKind kind, int count)
{
    return "Paste all " + std::to_string(count) + " " + KindWord(kind) +
           " entries of the paste buffer over the entries of the same numbers?";
}

std::string EmptyBufferText(PasteKind kind)
{
    return std::string("The ") + KindWord(kind) + " paste buffer is empty: nothing pasted.";
}

std::string EmptyEntryText(int i) { return "Buffer entry " + Padded3(i) + " is unused: nothing pasted."; }

// ---- Page texts ----------------------------------------------------------

namespace {

std::string PageName(const PageTexts& page, const char* edit)
{
    std::string name = TrimName(TextOf(page, edit));
    // Trimming comes before the cut, so characters that TrimName removes do not use up the
    // permitted length.
    if (name.size() > static_cast<std::size_t>(ob::kNameLength)) name.resize(ob::kNameLength);
    return name;
}

// The page's own field table and clamps: a number is held at its field's
// bounds, never cut to its low bits (a picture of 70000 would become 4464).
// So a copy holds what a commit of the page would store: nation 0..99 (300
// cut to its low byte would name file 44) and months 1..12 (0 is no month).
template <class Record>
bool FillXfer(const PageTexts& page, const char* nameEdit, const std::vector<NumericField<Record>>& fields,
              int currentNation, XferRecord<Record>& xfer, std::string* error)
{
    // All or nothing: a text that is no number leaves the transfer record
    // as it was, rather than half of it holding the page and half the past.
    Record out = xfer.record;
    out.name = PageName(page, nameEdit);
    try {
        // Fields are set one by one until a bad text throws, so out may be half filled by then; it
        // is a local copy and is simply dropped. Fields missing from the table keep the values
        // xfer.record had before.
        ReadNumericFields(fields, page, out);
    } catch (const NumberTextError& e) {
        // The message comes from ReadNumericFields and holds the rejected text and the field's
        // caption. Callers may pass null when they need only the false result.
        if (error) *error = e.what();
        return false;
    }
    xfer.record = out;
    // Set only after every field has been read, so record and source nation change together or not
    // at all.
    xfer.sourceNation = currentNation;
    return true;
}

std::string Num(int v) { return std::to_string(v); }

// A member slot holds either a unit number or 1000 plus a formation number: 5 names unit 5 and
// 1005 names formation 5. Values that fit neither, such as 0 or 1000, give an empty label.
std::string MemberLabel(const OBRecord& r, int v)
{
    if (v >= 1 && v <= kLastUnit) return r.units[static_cast<std::size_t>(v)].name;
    int m = v - 1000;
    if (m >= 1 && m <= kLastFormation) return r.formations[static_cast<std::size_t>(m)].name;
    return {};
}

// The order is part of the contract: steel at 0..6, HEAT at 7..13, ERA at 14..20, each group
// running HF, HS, HR, TF, TS, TR, Top. PasteToUnit finds its edits by these offsets. Keep odd
// spellings such as UNITHEATHREdit, since lookups in PageTexts are case-sensitive.
constexpr std::array<const char*, 21> kArmourEdits = {
    "UnitSteelHFEdit", "UnitSteelHSEdit", "UnitSteelHREdit", "UnitSteelTFEdit", "UnitSteelTSEdit",
    "UnitSteelTREdit", "UnitSteelTopEdit", "UnitHEATHFEdit", "UnitHEATHSEdit", "UNITHEATHREdit",
    "UnitHEATTFEdit", "UNITHEATTSEdit", "UnitHEATTREdit", "UnitHEATTopEdit", "UnitERAHFEdit",
    "UnitERAHSEdit", "UnitERAHREdit", "UnitERATFEdit", "UnitERATSEdit", "UnitERATREdit",
    "UnitERATopEdit"};

} // namespace

const std::array<const char*, 21>& UnitArmourEdits() { return kArmourEdits; }

bool FillXferBufferUnit(const PageTexts& page, int currentNation, XferUnit& xfer, std::string* error)
{
    // The name edit is passed apart from the table because NumericField handles int values only.
    return FillXfer(page, "UnitnameEdit", UnitNumericFields(), currentNation, xfer, error);
}

bool FillXferBufferWpn(const PageTexts& page, int currentNation, XferWeapon& xfer, std::string* error)
{
    return FillXfer(page, "WeaponNameEdit", WeaponNumericFields(), currentNation, xfer, error);
}

bool FillXferBufferFormation(const PageTexts& page, int currentNation, XferFormation& xfer, std::string* error)
{
    return FillXfer(page, "FormNameEdit", FormationNumericFields(), currentNation, xfer, error);
}

// Builds the texts for the unit page and stores nothing; the document changes only when the caller
// commits them. Numbers come from the transfer record, while weapon names are looked up in the
// given document, so a weapon number copied from another file shows the name it has here.
ControlTexts PasteToUnit(const XferUnit& xfer, const PasteContext& ctx, const OBRecord& record,
                         const ObNameTables& names)
{
    const OBUnit& u = xfer.record;
    ControlTexts out;
    auto set = [&](const char* control, std::string text) { out.push_back({control, std::move(text)}); };
    set("UnitNumLabel", "Unit " + Padded3(ctx.currentEntry));
    // With armourOnly, the name, nation and all other non-armour edits are left out of the result,
    // so the page keeps its own texts for them.
    if (!ctx.options.armourOnly) {
        set("UnitnameEdit", u.name);
        // The replacement affects the page texts only; the transfer record keeps its own nation
        // and can be pasted again without the option.
        int nation = ctx.options.asTargetNation ? ctx.currentNation : u.nation;
        set("UnitNationEdit", Num(nation));
        set("UnitNationLabel", NationName(names, nation));
        set("UnitClassEdit", Num(u.unitClass));
        set("UnitClassLabel", UnitClassName(names, u.unitClass));
        set("UnitMCEdit", Num(u.moveClass));
        set("UnitMCLabel", MoveClassName(u.moveClass));
        set("UnitYrAvailEdit", Num(u.firstYear));
        set("UnitYrUnavailEdit", Num(u.lastYear));
        set("UnitCostEdit", Num(u.cost));
        set("UnitCrewEdit", Num(u.crew));
        set("UnitSizeEdit", Num(u.size));
        set("UnitCarryEdit", Num(u.liftCapacity));
        set("UnitWeightEdit", Num(u.loadCost));
        set("UnitLBMEdit", Num(u.picture));
        set("UnitSpeedEdit", Num(u.speed));
        set("UnitSwimEdit", Num(u.swimSpeed));
        set("UnitEWEdit", Num(u.ew));
        set("UnitRadioEdit", Num(u.radio));
        set("UnitVisionEdit", Num(u.vision));
        set("UnitIconEdit", Num(u.icon));
        set("UnitWinterIconEdit", Num(u.winterIcon));
        set("UnitDesertIconEdit", Num(u.desertIcon));
        set("UnitFCEdit", Num(u.fireControl));
        set("UnitROFEdit", Num(u.rateOfFire));
        set("UnitRFEdit", Num(u.rangeFinder));
        set("UnitSDEdit", Num(u.smokeDischargers));
        set("UnitStabiliserEdit", Num(u.stabiliser));
        set("UnitSabotAmmoEdit", Num(u.sabotRounds));
        set("UnitHEATAmmoEdit", Num(u.heatRounds));
        set("UnitSurviveEdit", Num(u.survivability));
        for (int k = 0; k < 4; ++k) {
            std::string slot = std::to_string(k + 1);
            auto kk = static_cast<std::size_t>(k);
            out.push_back({"UnitWpn" + slot + "Edit", Num(u.weapons[kk])});
            out.push_back({"UnitWpn" + slot + "NameLbl", WeaponNameOf(record, u.weapons[kk])});
            // Rounds are stored in pairs, HE first and AP second, for each weapon slot: slot 3 has
            // k = 2 and reads rounds[4] and rounds[5].
            out.push_back({"UnitWpn" + slot + "HEAmmoEdit", Num(u.rounds[2 * kk])});
            out.push_back({"UnitWpn" + slot + "APAmmoEdit", Num(u.rounds[2 * kk + 1])});
        }
    }
    // One pass fills the same facing in all three groups: i = 3 sets edits 3, 10 and 17, the TF
    // edits for steel, HEAT and ERA. The armour arrays must share the facing order of
    // kArmourEdits.
    for (std::size_t i = 0; i < 7; ++i) {
        out.push_back({kArmourEdits[i], Num(u.steelArmour[i])});
        out.push_back({kArmourEdits[7 + i], Num(u.heatArmour[i])});
        out.push_back({kArmourEdits[14 + i], Num(u.era[i])});
    }
    // The second half of the non-armour texts stands apart so that it follows the armour in the
    // list, whose order is the order of setting.
    if (!ctx.options.armourOnly) {
        set("UnitMonthAvailEdit", Num(u.firstMonth));
        set("UnitMonthUnAvailEdit", Num(u.lastMonth));
        set("UnitSoundByteEdit", Num(u.unitSound));
        for (int k = 0; k < 4; ++k)
            out.push_back({"UnitWPNSound" + std::to_string(k + 1) + "Edit", Num(u.weaponSounds[static_cast<std::size_t>(k)])});
    }
    return out;
}

// Needs neither document nor name tables, as the one label derived from a number, the class name,
// comes from a fixed list. Of the context only currentEntry is read; the two options have no
// effect on weapons.
ControlTexts PasteToWeapon(const XferWeapon& xfer, const PasteContext& ctx)
{
    const OBWeapon& w = xfer.record;
    return {
        {"WeaponNumberLabel", "Weapon " + Padded3(ctx.currentEntry)},
        {"WeaponNameEdit", w.name},
        {"WeaponClassEdit", Num(w.weaponClass)},
        {"WeaponSizeEdit", Num(w.size)},
        {"WarheadSizeEdit", Num(w.warhead)},
        {"WeaponHEPenEdit", Num(w.hePen)},
        {"WeaponHEKillEdit", Num(w.heKill)},
        {"WeaponAPPenEdit", Num(w.apPen)},
        {"WeaponAPKillEdit", Num(w.apKill)},
        {"WeaponSabotPenEdit", Num(w.sabotPen)},
        {"WeaponsabotrangeEdit", Num(w.sabotRange)},
        {"WeaponHEATPenEdit", Num(w.heatPen)},
        {"WeaponRangeEdit", Num(w.range)},
        {"WeaponAccuracyEdit", Num(w.accuracy)},
        {"WeaponClassLabel", WeaponClassName(w.weaponClass)},
    };
}

// Works like PasteToUnit but knows no armour option. Member numbers are pasted unchanged and then
// refer to entries of the document given here, not of the file they were copied from.
ControlTexts PasteToFormation(const XferFormation& xfer, const PasteContext& ctx, const OBRecord& record,
                              const ObNameTables& names)
{
    const OBFormation& f = xfer.record;
    int nation = ctx.options.asTargetNation ? ctx.currentNation : f.nation;
    ControlTexts out = {
        {"FormNamelabel", "Formation " + Padded3(ctx.currentEntry)},
        {"FormNameEdit", TrimName(f.name)},
        {"FormNationEdit", Num(nation)},
        {"FormNationLabel", NationName(names, nation)},
        {"FormAvailEdit", Num(f.fromYear)},
        {"FormUntilEdit", Num(f.toYear)},
        {"FormPageEdit", Num(f.buyPage)},
        {"FormCatLabel", BuyPageName(f.buyPage)},
        {"FormTypeEdit", Num(f.formationType)},
        {"FormTypeLabel", FormationTypeName(f.formationType)},
    };
    // Slot controls count from 1 and members from 0. The edit is spelled "FormSlot" and the label
    // "Formslot"; the difference matters wherever control names are matched by case.
    for (std::size_t k = 0; k < f.members.size(); ++k) {
        std::string slot = std::to_string(k + 1);
        out.push_back({"FormSlot" + slot + "Edit", Num(f.members[k])});
        // The label shows what the number means in this document, so a wrong or empty name reveals
        // a member that did not travel with the formation.
        out.push_back({"Formslot" + slot + "Label", MemberLabel(record, f.members[k])});
    }
    out.push_back({"FormMonthAvailEdit", Num(f.fromMonth)});
    out.push_back({"FormMonthUnAvailEdit", Num(f.toMonth)});
    out.push_back({"FormExpModEdit", Num(f.experienceMod)});
    out.push_back({"FormMoraleModEdit", Num(f.moraleMod)});
    return out;
}

} // namespace unitdb
