// The slot ledger: each player's own record of the e-mail games' counters,
// kept outside the game file so that replaying an old copy of the file shows.
// The file is named and dated like an old system library, and its counters
// sit among random filler words that change on every write.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr char kLedgerFileName[] = "DxScreens.dll";
inline constexpr int kLedgerSlots = 250;

#pragma pack(push, 1)
// One e-mail slot's record: six counters among filler words.
struct LedgerRecord {
    std::int32_t LoadsPlayer1;
    std::int32_t Filler4;          // 0..86, or 199
    std::int32_t QuitsPlayer1;
    std::int32_t Filler12[43];     // 0..999
    std::int32_t Filler184;        // 0..7
    std::int32_t LoadsPlayer2;
    std::int32_t Filler192[87];    // 0..254
    std::int32_t QuitsPlayer2;
    std::int32_t FailsPlayer1;
    std::int32_t Filler548[132];   // 0..126
    std::int32_t FailsPlayer2;
    std::int32_t Filler1080[124];  // 0..127
};
#pragma pack(pop)
static_assert(sizeof(LedgerRecord) == 1576);
static_assert(offsetof(LedgerRecord, QuitsPlayer1) == 8 && offsetof(LedgerRecord, Filler184) == 184);
static_assert(offsetof(LedgerRecord, LoadsPlayer2) == 188 && offsetof(LedgerRecord, QuitsPlayer2) == 540);
static_assert(offsetof(LedgerRecord, FailsPlayer1) == 544 && offsetof(LedgerRecord, FailsPlayer2) == 1076);
static_assert(offsetof(LedgerRecord, Filler1080) == 1080);

inline constexpr std::size_t kLedgerFileSize = sizeof(LedgerRecord) * kLedgerSlots;  // 394,000

// The ledger in memory, record n for e-mail slot n (the working record is
// gPbem.Ledger).
extern LedgerRecord gLedgerTable[kLedgerSlots];

// The counters of a record by player (0 or 1).
std::int32_t& LedgerLoads(LedgerRecord& r, int player);
std::int32_t& LedgerQuits(LedgerRecord& r, int player);
std::int32_t& LedgerFails(LedgerRecord& r, int player);

// Whether the game of a record is played under full security. The mark sits
// in the filler word at offset 184 (noise 0..7) as its bit of value 8: the
// file keeps its layout, and the noise keeps the mark when it is redrawn.
bool LedgerFullSecurity(const LedgerRecord& r);
void SetLedgerFullSecurity(LedgerRecord& r, bool full);
// The mark of slot n's record in the file, read without touching the
// working record or the random generator; false when it cannot be read.
bool LedgerSlotFullSecurity(std::int32_t n);

// What the record last saw of its game: the turn, a digest of the battle
// preferences and one of this machine's game folder. The turn (plus one; 0:
// nothing seen, as in a fresh record or an older ledger) sits above the noise
// of the filler word at offset 548 (0..126), the digests' halves above the
// noise of the words at 1080 to 1092 (0..127): the file keeps its layout, and
// new noise keeps the values.
struct LedgerSeen {
    bool seen = false;
    std::uint8_t turn = 0;
    std::uint32_t preferences = 0;
    std::uint32_t folder = 0;
};
LedgerSeen LedgerSeenGame(const LedgerRecord& r);
void SetLedgerSeenGame(LedgerRecord& r, const LedgerSeen& seen);
// Record n of the file, read without touching the working record or the
// random generator; false when it cannot be read.
bool ReadLedgerSlot(std::int32_t n, LedgerRecord& r);

// A game without passwords saved into e-mail slot n: the record no longer
// speaks for an e-mail game there (the ledger is rewritten only when it did).
void ForgetLedgerGame(std::int32_t n);

// True when the ledger file opens and holds anything. An empty file, which a
// date stamp leaves where the ledger was missing, counts as missing.
bool LedgerFilePresent();
// Writes a ledger of 250 fresh records when none is present.
void CreateLedger();
// Record n into the working record (zeroed first); false when n is no slot,
// the file does not open, or the file is too short to hold the record.
bool ReadLedgerRecord(std::int32_t n);
// Replaces the file with every record read back and the working record as
// record n, all filler drawn anew; true when the new file was written. A
// failed write leaves the old file as it was.
bool WriteLedgerRecord(std::int32_t n);
// Draws new filler words for every record in memory; counters stay.
void FillLedgerNoise();
// Sets the file's date and time to 9 March 2005, 11:27:20 (local time),
// creating an empty file when there is none; true when the time was set.
bool StampLedgerDate();
