// The unit database editor's document: one nation's OB file, held as the raw
// image that was read and the decoded records every page edits. Bytes the
// editor does not decode stay in the image and go back to the file unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/ob_layout.h"

namespace unitdb {

// Entries the editor decodes: 1..kLastUnit etc.; entry 0 of every block is
// carried untouched.
inline constexpr int kLastUnit = 999;
inline constexpr int kLastWeapon = 249;
inline constexpr int kLastFormation = 999;

// Images the editor accepts: an OB file is 191,080 bytes; a longer file keeps
// its tail up to this size and is written back at its own length.
inline constexpr std::size_t kMaxImageSize = 200000;

struct OBUnit {
    std::string name;   // empty = unused entry
    std::uint8_t unitClass = 0;
    std::uint16_t icon = 0;
    std::uint16_t picture = 0;
    std::uint8_t size = 0;
    std::uint8_t crew = 0;
    std::array<std::uint8_t, 4> weapons{};   // weapon entry of slots 1..4, 0 = none
    std::array<std::uint8_t, 8> rounds{};    // HE, AP of slot 1, then slots 2..4
    std::uint8_t speed = 0;
    std::array<std::uint8_t, 7> steelArmour{};   // hull front, side, rear, turret front, side, rear, top
    std::array<std::uint8_t, 7> heatArmour{};
    std::array<std::uint8_t, 7> era{};
    std::uint8_t radio = 0;
    std::uint8_t firstYear = 0;   // years since 1900
    std::uint8_t lastYear = 0;
    std::uint16_t cost = 0;
    std::uint8_t nation = 0;
    std::uint8_t fireControl = 0;
    std::uint8_t sabotRounds = 0;   // of slot 1
    std::uint8_t heatRounds = 0;    // of slot 1
    std::uint8_t stabiliser = 0;
    std::uint8_t survivability = 0;
    std::uint8_t vision = 0;
    std::uint8_t swimSpeed = 0;
    std::uint8_t smokeDischargers = 0;
    std::uint8_t rateOfFire = 0;
    std::uint8_t liftCapacity = 0;
    std::uint8_t loadCost = 0;
    std::uint8_t ew = 0;
    std::uint8_t rangeFinder = 0;
    std::uint8_t moveClass = 0;
    std::uint8_t firstMonth = 0;
    std::uint8_t lastMonth = 0;
    std::uint8_t unitSound = 0;
    std::array<std::uint8_t, 4> weaponSounds{};
    std::uint8_t spareA = 0;   // carried, shown nowhere
    std::uint8_t spareB = 0;
    std::uint16_t winterIcon = 0;
    std::uint16_t desertIcon = 0;

    bool operator==(const OBUnit&) const = default;
};

struct OBWeapon {
    std::string name;   // empty = unused entry
    std::uint8_t weaponClass = 0;
    std::uint8_t size = 0;
    std::uint8_t warhead = 0;
    std::uint8_t hePen = 0;
    std::uint8_t heKill = 0;
    std::uint8_t apPen = 0;   // 222: HEAT rounds outside slot 1
    std::uint8_t apKill = 0;
    std::uint8_t accuracy = 0;
    std::uint8_t range = 0;
    std::uint8_t sabotRange = 0;
    std::uint8_t sabotPen = 0;
    std::uint8_t heatPen = 0;

    bool operator==(const OBWeapon&) const = default;
};

struct OBFormation {
    std::string name;   // empty = unused entry
    std::uint8_t nation = 0;
    std::uint8_t fromYear = 0;
    std::uint8_t fromMonth = 0;
    std::uint8_t toYear = 0;
    std::uint8_t toMonth = 0;
    std::uint8_t buyPage = 0;
    std::uint8_t formationType = 0;
    std::array<std::uint16_t, ob::kMembersPerFormation> members{};   // 0, unit 1..999, 1000 + formation
    std::int8_t experienceMod = 0;
    std::int8_t moraleMod = 0;

    bool operator==(const OBFormation&) const = default;
};

// Indexed by entry number; entry 0 is never decoded or written.
struct OBRecord {
    std::string comment;
    std::array<OBUnit, kLastUnit + 1> units;
    std::array<OBWeapon, kLastWeapon + 1> weapons;
    std::array<OBFormation, kLastFormation + 1> formations;
};

// The document in hand and the editor state its file operations use.
struct ObDocument {
    OBRecord record;
    std::vector<std::uint8_t> image;   // the bytes last read (ObFileImage)
    std::int32_t bytesRead = 0;        // a save writes exactly this many
    std::string fileName;              // the bare file name last built
    std::uint16_t currentNation = 0;   // the tidying compares against it
    std::string obFolder;              // where loads read from
    bool fileLoaded = false;
};

// What a file operation has to tell the user (shown as a message box).
struct ObMessage {
    std::string caption;
    std::string text;
};

// The text without the characters of codes 0 to 32 at either end, as names are kept.
std::string TrimName(const std::string& s);

// "obat%.3d.obf": nation 7 gives obat007.obf.
std::string ObFileNameOf(int nation);

// Decoding and encoding between an image of at least ob::kFileSize bytes and
// the records. Encoding clamps the dates and changes no byte it does not own.
void DecodeOBRecord(std::span<const std::uint8_t> image, OBRecord& record);
void EncodeOBRecord(const OBRecord& record, std::span<std::uint8_t> image);

// The tidying passes: empty entries of the current nation lose their nation and dates.
void ClearEmptyUnitSlots(OBRecord& record, int currentNation);
void ClearEmptyFormationSlots(OBRecord& record, int currentNation);

// A fresh document of a nation: a zeroed image of ob::kFileSize bytes, as if read.
void NewObDocument(ObDocument& doc, int nation);

// Whether the nation's file exists in the current working directory (sets fileName).
bool ObFileExists(ObDocument& doc, int nation);

// 0 on success; 1 when the file cannot be opened for reading and writing, or
// is no OB file by its length: message filled, the document otherwise unchanged.
int LoadOBRecord(ObDocument& doc, int nation, ObMessage* message = nullptr);

// Why the game would refuse the file a save of the document would write now
// (the record over the image read): its length, or a number no OB file can
// hold; empty when the game would load it.
std::string GameRefusalOf(const ObDocument& doc);

// 0 on success; 1 when the file could not be written (the old file is intact).
int SaveOBRecord(ObDocument& doc, int nation, const std::string& folder, ObMessage* message = nullptr);
int SaveOBRecordAs(ObDocument& doc, const std::string& fileName, const std::string& folder,
                   ObMessage* message = nullptr);

} // namespace unitdb
