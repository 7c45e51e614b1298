#include "tools/unitdb/model/ob_document.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/game_path.h"
#include "formats/ob_check.h"

namespace unitdb {

namespace fs = std::filesystem;

namespace {

// Every decoded field but the names, as (block, value index within the entry,
// field). One list serves decoding and encoding, so the two cannot drift apart.
template <class Unit, class F> void VisitUnitFields(Unit& u, F&& f)
{
    f(ob::kUnitClass, 0, u.unitClass);
    f(ob::kUnitIcon, 0, u.icon);
    f(ob::kUnitPhoto, 0, u.picture);
    f(ob::kUnitSize, 0, u.size);
    f(ob::kUnitCrew, 0, u.crew);
    for (int k = 0; k < 4; ++k) f(ob::kUnitWeapons, k, u.weapons[k]);
    for (int k = 0; k < 8; ++k) f(ob::kUnitRounds, k, u.rounds[k]);
    f(ob::kUnitSpeed, 0, u.speed);
    for (int k = 0; k < ob::kArmourFacings; ++k) {
        f(ob::kUnitArmour, k, u.steelArmour[k]);
        f(ob::kUnitArmour, k + ob::kArmourFacings, u.heatArmour[k]);
        f(ob::kUnitEra, k, u.era[k]);
    }
    f(ob::kUnitRadio, 0, u.radio);
    f(ob::kUnitFirstYear, 0, u.firstYear);
    f(ob::kUnitLastYear, 0, u.lastYear);
    f(ob::kUnitCost, 0, u.cost);
    f(ob::kUnitNation, 0, u.nation);
    f(ob::kUnitFireControl, 0, u.fireControl);
    f(ob::kUnitSabotRounds, 0, u.sabotRounds);
    f(ob::kUnitHeatRounds, 0, u.heatRounds);
    f(ob::kUnitStabiliser, 0, u.stabiliser);
    f(ob::kUnitSurvivability, 0, u.survivability);
    f(ob::kUnitVision, 0, u.vision);
    f(ob::kUnitSwimSpeed, 0, u.swimSpeed);
    f(ob::kUnitSmokeDischargers, 0, u.smokeDischargers);
    f(ob::kUnitRateOfFire, 0, u.rateOfFire);
    f(ob::kUnitLift, 0, u.liftCapacity);
    f(ob::kUnitLoadCost, 0, u.loadCost);
    f(ob::kUnitEw, 0, u.ew);
    f(ob::kUnitRangeFinder, 0, u.rangeFinder);
    f(ob::kUnitMoveClass, 0, u.moveClass);
    f(ob::kUnitFirstMonth, 0, u.firstMonth);
    f(ob::kUnitLastMonth, 0, u.lastMonth);
    f(ob::kUnitSound, 0, u.unitSound);
    for (int k = 0; k < 4; ++k) f(ob::kUnitWeaponSounds, k, u.weaponSounds[k]);
    f(ob::kUnitReservedA, 0, u.spareA);
    f(ob::kUnitReservedB, 0, u.spareB);
    f(ob::kUnitWinterIcon, 0, u.winterIcon);
    f(ob::kUnitDesertIcon, 0, u.desertIcon);
}

template <class Weapon, class F> void VisitWeaponFields(Weapon& w, F&& f)
{
    f(ob::kWeaponClass, 0, w.weaponClass);
    f(ob::kWeaponSize, 0, w.size);
    f(ob::kWarheadSize, 0, w.warhead);
    f(ob::kWeaponPen, 0, w.hePen);
    f(ob::kWeaponKill, 0, w.heKill);
    f(ob::kWeaponPen, 1, w.apPen);
    f(ob::kWeaponKill, 1, w.apKill);
    f(ob::kWeaponAccuracy, 0, w.accuracy);
    f(ob::kWeaponRange, 0, w.range);
    f(ob::kWeaponSabotRange, 0, w.sabotRange);
    f(ob::kWeaponSabotPen, 0, w.sabotPen);
    f(ob::kWeaponHeatPen, 0, w.heatPen);
}

template <class Formation, class F> void VisitFormationFields(Formation& m, F&& f)
{
    f(ob::kFormationNation, 0, m.nation);
    f(ob::kFormationFromYear, 0, m.fromYear);
    f(ob::kFormationFromMonth, 0, m.fromMonth);
    f(ob::kFormationToYear, 0, m.toYear);
    f(ob::kFormationToMonth, 0, m.toMonth);
    f(ob::kFormationPage, 0, m.buyPage);
    f(ob::kFormationType, 0, m.formationType);
    for (int k = 0; k < ob::kMembersPerFormation; ++k) f(ob::kFormationMembers, k, m.members[k]);
    f(ob::kFormationExperience, 0, m.experienceMod);
    f(ob::kFormationMorale, 0, m.moraleMod);
}

// Value k of entry e of a block; a block of wide entries holds its values side by side.
template <class T> std::size_t FieldOffset(const ob::Block& b, int e, int k)
{
    return b.At(static_cast<std::size_t>(e)) + static_cast<std::size_t>(k) * sizeof(T);
}

struct Reader {
    std::span<const std::uint8_t> image;
    int entry;
    template <class T> void operator()(const ob::Block& b, int k, T& v) const
    {
        v = fmt::ReadAt<T>(image, FieldOffset<T>(b, entry, k));
    }
};

struct Writer {
    std::span<std::uint8_t> image;
    int entry;
    template <class T> void operator()(const ob::Block& b, int k, const T& v) const
    {
        fmt::WriteAt<T>(image, FieldOffset<T>(b, entry, k), v);
    }
};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Trim(const std::string& s)
{
    auto first = std::find_if_not(s.begin(), s.end(), IsBlank);
    auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

// A fixed text field up to its first zero byte.
std::string ReadText(std::span<const std::uint8_t> image, std::size_t offset, std::size_t width)
{
    if (offset > image.size() || image.size() - offset < width) return {};
    return fmt::FixedText(image.data() + offset, width);
}

// The text's bytes, then zeros to fill; a text of the full width has no terminator.
void WriteText(std::span<std::uint8_t> image, std::size_t offset, std::size_t width, const std::string& text)
{
    if (offset > image.size() || image.size() - offset < width) return;
    std::size_t n = std::min(text.size(), width);
    std::copy_n(text.begin(), n, image.begin() + static_cast<std::ptrdiff_t>(offset));
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(offset + n), width - n, std::uint8_t{0});
}

std::uint8_t ClampByte(std::uint8_t v, std::uint8_t lo, std::uint8_t hi) { return std::clamp(v, lo, hi); }

void EncodeUnit(const OBUnit& u, int e, std::span<std::uint8_t> image)
{
    WriteText(image, ob::kUnitName.At(e), ob::kNameLength, Trim(u.name));
    OBUnit c = u;
    c.firstYear = ClampByte(c.firstYear, 1, 120);
    c.lastYear = ClampByte(c.lastYear, 1, 120);
    c.firstMonth = ClampByte(c.firstMonth, 1, 12);
    c.lastMonth = ClampByte(c.lastMonth, 1, 12);
    VisitUnitFields(c, Writer{image, e});
}

void EncodeFormation(const OBFormation& m, int e, std::span<std::uint8_t> image)
{
    WriteText(image, ob::kFormationName.At(e), ob::kNameLength, Trim(m.name));
    OBFormation c = m;
    c.fromYear = ClampByte(c.fromYear, 1, 120);
    c.toYear = ClampByte(c.toYear, 1, 120);
    c.fromMonth = ClampByte(c.fromMonth, 1, 12);
    // An open end month reads as the year's last month.
    c.toMonth = (c.toMonth == 0 || c.toMonth > 12) ? 12 : c.toMonth;
    VisitFormationFields(c, Writer{image, e});
}

void SetMessage(ObMessage* message, const char* caption, std::string text)
{
    if (message) *message = {caption, std::move(text)};
}

int WriteDocument(ObDocument& doc, const fs::path& path, ObMessage* message)
{
    if (doc.image.size() < ob::kFileSize) {
        SetMessage(message, "File Save Error", "No OB file is loaded");
        return 1;
    }
    ClearEmptyUnitSlots(doc.record, doc.currentNation);
    ClearEmptyFormationSlots(doc.record, doc.currentNation);
    EncodeOBRecord(doc.record, doc.image);
    std::size_t n = std::min(doc.image.size(), static_cast<std::size_t>(std::max(doc.bytesRead, 0)));
    std::string error;
    // An existing file of another case is the one replaced, not doubled.
    if (!fmt::WriteFileAtomic(fmt::FindPathIgnoringCase(path.string()), std::span(doc.image.data(), n), &error)) {
        SetMessage(message, "File Save Error", "Unable to save " + path.string() + " (" + error + ")");
        return 1;
    }
    return 0;
}

} // namespace

std::string TrimName(const std::string& s) { return Trim(s); }

std::string ObFileNameOf(int nation)
{
    char name[32];
    std::snprintf(name, sizeof name, "obat%.3d.obf", nation);
    return name;
}

void DecodeOBRecord(std::span<const std::uint8_t> image, OBRecord& record)
{
    for (int e = 1; e <= kLastUnit; ++e) {
        OBUnit& u = record.units[e];
        u.name = Trim(ReadText(image, ob::kUnitName.At(e), ob::kNameLength));
        VisitUnitFields(u, Reader{image, e});
    }
    record.comment = ReadText(image, ob::kComment.offset, ob::kCommentLength);
    for (int e = 1; e <= kLastWeapon; ++e) {
        OBWeapon& w = record.weapons[e];
        w.name = ReadText(image, ob::kWeaponName.At(e), ob::kNameLength);
        VisitWeaponFields(w, Reader{image, e});
    }
    for (int e = 1; e <= kLastFormation; ++e) {
        OBFormation& m = record.formations[e];
        m.name = ReadText(image, ob::kFormationName.At(e), ob::kNameLength);
        VisitFormationFields(m, Reader{image, e});
    }
}

void EncodeOBRecord(const OBRecord& record, std::span<std::uint8_t> image)
{
    WriteText(image, ob::kComment.offset, ob::kCommentLength, record.comment);
    for (int e = 1; e <= kLastWeapon; ++e) {
        const OBWeapon& w = record.weapons[e];
        WriteText(image, ob::kWeaponName.At(e), ob::kNameLength, Trim(w.name));
        VisitWeaponFields(w, Writer{image, e});
    }
    for (int e = 1; e <= kLastUnit; ++e) EncodeUnit(record.units[e], e, image);
    for (int e = 1; e <= kLastFormation; ++e) EncodeFormation(record.formations[e], e, image);
}

void ClearEmptyUnitSlots(OBRecord& record, int currentNation)
{
    for (int e = 1; e <= kLastUnit; ++e) {
        OBUnit& u = record.units[e];
        u.name = Trim(u.name);
        if (u.name.empty() && u.nation == currentNation && u.unitClass == 0) {
            u.nation = 0;
            u.firstYear = u.lastYear = 0;
            u.firstMonth = u.lastMonth = 0;
        }
    }
}

void ClearEmptyFormationSlots(OBRecord& record, int currentNation)
{
    for (int e = 1; e <= kLastFormation; ++e) {
        OBFormation& m = record.formations[e];
        m.name = Trim(m.name);
        if (m.name.empty() && m.nation == currentNation) {
            m.nation = 0;
            m.fromYear = m.toYear = 0;
            m.fromMonth = m.toMonth = 0;
        }
    }
}

void NewObDocument(ObDocument& doc, int nation)
{
    doc.record = OBRecord{};
    doc.image.assign(ob::kFileSize, 0);
    doc.bytesRead = static_cast<std::int32_t>(ob::kFileSize);
    doc.fileName = ObFileNameOf(nation);
    doc.currentNation = static_cast<std::uint16_t>(nation);
    doc.fileLoaded = true;
}

bool ObFileExists(ObDocument& doc, int nation)
{
    doc.fileName = ObFileNameOf(nation);
    std::error_code ec;
    return fs::is_regular_file(doc.fileName, ec);
}

namespace {

// Reads at most limit + 1 bytes, so that a file above the limit is told apart.
bool ReadLimited(std::FILE* f, std::size_t limit, std::vector<std::uint8_t>& out)
{
    out.resize(limit + 1);
    std::size_t n = std::fread(out.data(), 1, out.size(), f);
    out.resize(n);
    return std::ferror(f) == 0;
}

} // namespace

int LoadOBRecord(ObDocument& doc, int nation, ObMessage* message)
{
    doc.fileName = ObFileNameOf(nation);
    // Found whatever the case of its name on disk, as the OB list finds it.
    fs::path path = fmt::FindPathIgnoringCase((fs::path(doc.obFolder) / doc.fileName).string());
    // Opened for writing too: a file the editor could not save back is not loaded.
    std::FILE* f = std::fopen(path.string().c_str(), "r+b");
    if (!f) {
        SetMessage(message, "File Load Error", ("Unable to find " + doc.fileName).substr(0, 27));
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    bool ok = ReadLimited(f, kMaxImageSize, bytes);
    std::fclose(f);
    if (!ok) {
        SetMessage(message, "File Load Error", "Unable to read " + doc.fileName);
        return 1;
    }
    // A short file would decode its missing fields from nothing and a longer
    // one would lose its tail on saving: neither is an OB file.
    if (bytes.size() < ob::kFileSize || bytes.size() > kMaxImageSize) {
        std::string length = bytes.size() > kMaxImageSize ? "more than " + std::to_string(kMaxImageSize)
                                                           : std::to_string(bytes.size());
        SetMessage(message, "File Load Error",
                   doc.fileName + " is no OB file: it has " + length + " bytes, an OB file " +
                       std::to_string(ob::kFileSize));
        return 1;
    }
    doc.image = std::move(bytes);
    doc.bytesRead = static_cast<std::int32_t>(doc.image.size());
    DecodeOBRecord(doc.image, doc.record);
    ClearEmptyUnitSlots(doc.record, doc.currentNation);
    ClearEmptyFormationSlots(doc.record, doc.currentNation);
    doc.fileLoaded = true;
    return 0;
}

std::string GameRefusalOf(const ObDocument& doc)
{
    std::vector<std::uint8_t> bytes = doc.image;
    if (bytes.size() >= ob::kFileSize) EncodeOBRecord(doc.record, bytes);
    bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(std::max(doc.bytesRead, 0))));
    return ob::GameRefusal(bytes);
}

int SaveOBRecord(ObDocument& doc, int nation, const std::string& folder, ObMessage* message)
{
    doc.fileName = ObFileNameOf(nation);
    return WriteDocument(doc, fs::path(folder) / doc.fileName, message);
}

int SaveOBRecordAs(ObDocument& doc, const std::string& fileName, const std::string& folder, ObMessage* message)
{
    doc.fileName = fileName.substr(0, 12);
    return WriteDocument(doc, fs::path(folder) / doc.fileName, message);
}

} // namespace unitdb
