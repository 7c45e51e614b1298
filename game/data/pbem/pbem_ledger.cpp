/*
 * Reads, writes and disguises the ledger file, an array of 250 fixed-size records indexed by
 * e-mail slot. Single records are read straight from the file, but a write rereads the whole file
 * into gLedgerTable, puts the working record in its slot, redraws the filler and replaces the file
 * in one go. The security mark and the last seen game live in spare bits of filler words, so each
 * redraw has to save and restore them. Reads and writes end by setting the file's date back to its
 * fixed value.
 */
#include "game/data/pbem/pbem_ledger.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <span>
#include <sys/stat.h>

#include "formats/file_io.h"
#include "formats/game_path.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"

#include "game/data/pbem/pbem.h"

// Records go to the file as raw memory, so the byte order of the machine is the byte order of the
// file.
static_assert(std::endian::native == std::endian::little);

// A work area more than a cache: WriteLedgerRecord reloads it from the file before each write.
LedgerRecord gLedgerTable[kLedgerSlots];

namespace {

// Start values of a new ledger's counters: the slot plus these, so that a
// fresh record never looks like the zeroed counters of a new game.
constexpr std::int32_t kStartLoads[2] = {37, 61};
constexpr std::int32_t kStartQuits[2] = {14, 83};
constexpr std::int32_t kStartFails[2] = {52, 29};

template <std::size_t N> void FillWords(std::int32_t (&words)[N], std::int16_t range)
{
    for (std::int32_t& w : words) w = Random(range);
}

// The lowest bit above the noise 0..7, so noise and mark never overlap.
constexpr std::int32_t kFullSecurityMark = 8;

// The noise of the words concerned stays below 128, which leaves their upper 16 bits free for
// values.
constexpr int kSeenShift = 16;
constexpr std::int32_t kNoiseBits = 0xFFFF;

// The draws overwrite whole words, so both marks are taken out first and put back after their
// words are redrawn. A value newly hidden in a filler word needs the same treatment.
void FillRecordNoise(LedgerRecord& r)
{
    const bool full = LedgerFullSecurity(r);
    const LedgerSeen seen = LedgerSeenGame(r);
    r.Filler4 = Random(99) < 78 ? Random(87) : 199;
    FillWords(r.Filler12, 1000);
    SeedRandomFromClock();
    r.Filler184 = Random(8);
    SetLedgerFullSecurity(r, full);
    FillWords(r.Filler192, 255);
    FillWords(r.Filler548, 127);
    FillWords(r.Filler1080, 128);
    SetLedgerSeenGame(r, seen);
}

// A value above a filler word's noise.
std::uint32_t High(std::int32_t word)
{
    // Shifted as unsigned: a stored half of 0x8000 or more makes the word negative, and a signed
    // shift would fill the top with ones.
    return static_cast<std::uint32_t>(word) >> kSeenShift;
}

// Keeps the low 16 bits of the word; the value must fit in 16 bits, as higher ones are shifted
// out.
void SetHigh(std::int32_t& word, std::uint32_t value)
{
    word = static_cast<std::int32_t>((static_cast<std::uint32_t>(word) & kNoiseBits) | (value << kSeenShift));
}

// Every record of the file into the table, as reading them one at a time
// would: a record the file holds only in part is zero, a file that does not
// open costs one draw a record. One pass instead of 250 opens.
void ReadAllLedgerRecords()
{
    auto* table = reinterpret_cast<std::uint8_t*>(gLedgerTable);
    std::memset(table, 0, kLedgerFileSize);
    std::FILE* f = OpenGameFile(kLedgerFileName, "rb");
    if (f == nullptr) {
        for (int i = 0; i < kLedgerSlots; ++i) Random(9);
    } else {
        const std::size_t got = std::fread(table, 1, kLedgerFileSize, f);
        std::fclose(f);
        // Rounds down to whole records: 4,000 bytes read make 2 records or 3,152 bytes, and the
        // 848 bytes of the partial third are zeroed.
        const std::size_t whole = got / sizeof(LedgerRecord) * sizeof(LedgerRecord);
        std::memset(table + whole, 0, kLedgerFileSize - whole);
    }
    StampLedgerDate();
}

bool WriteLedgerTable()
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(gLedgerTable);
    return fmt::WriteFileAtomic(fmt::GamePath(kLedgerFileName), std::span(bytes, kLedgerFileSize));
}

std::timespec LedgerStampTime()
{
    std::tm when{};
    // Years count from 1900 and months from 0, so month 2 is March; the -1 below lets mktime work
    // out summer time itself.
    when.tm_year = 2005 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 9;
    when.tm_hour = 11;
    when.tm_min = 27;
    when.tm_sec = 20;
    when.tm_isdst = -1;
    return {std::mktime(&when), 0};
}

} // namespace

// Returns a reference, so callers also assign through it. Any player other than 0 means player 2.
std::int32_t& LedgerLoads(LedgerRecord& r, int player)
{
    return player == 0 ? r.LoadsPlayer1 : r.LoadsPlayer2;
}

std::int32_t& LedgerQuits(LedgerRecord& r, int player)
{
    return player == 0 ? r.QuitsPlayer1 : r.QuitsPlayer2;
}

std::int32_t& LedgerFails(LedgerRecord& r, int player)
{
    return player == 0 ? r.FailsPlayer1 : r.FailsPlayer2;
}

bool LedgerFullSecurity(const LedgerRecord& r)
{
    return (r.Filler184 & kFullSecurityMark) != 0;
}

// Keeps only the three noise bits and then adds the mark: noise 5 becomes 13 with full security
// and 5 without.
void SetLedgerFullSecurity(LedgerRecord& r, bool full)
{
    r.Filler184 = (r.Filler184 & (kFullSecurityMark - 1)) | (full ? kFullSecurityMark : 0);
}

LedgerSeen LedgerSeenGame(const LedgerRecord& r)
{
    const std::uint32_t turn = High(r.Filler548[0]);
    // The turn is stored plus one, so turn 12 reads as 13 here. Above 256 it could not have come
    // from an 8-bit turn and counts as nothing seen.
    if (turn == 0 || turn > 256) return {};
    return {true, static_cast<std::uint8_t>(turn - 1), High(r.Filler1080[0]) | High(r.Filler1080[1]) << 16,
            High(r.Filler1080[2]) | High(r.Filler1080[3]) << 16};
}

void SetLedgerSeenGame(LedgerRecord& r, const LedgerSeen& seen)
{
    // With seen false the other fields are dropped too, so all five words get zero above their
    // noise.
    const LedgerSeen kept = seen.seen ? seen : LedgerSeen{};
    SetHigh(r.Filler548[0], kept.seen ? kept.turn + 1u : 0u);
    // Low half first: 0x89ABCDEF puts 0xCDEF in the first word and 0x89AB in the second, the order
    // LedgerSeenGame joins them in.
    SetHigh(r.Filler1080[0], kept.preferences & 0xFFFFu);
    SetHigh(r.Filler1080[1], kept.preferences >> 16);
    SetHigh(r.Filler1080[2], kept.folder & 0xFFFFu);
    SetHigh(r.Filler1080[3], kept.folder >> 16);
}

bool ReadLedgerSlot(std::int32_t n, LedgerRecord& r)
{
    if (n < 0 || n >= kLedgerSlots) return false;
    std::FILE* f = OpenGameFile(kLedgerFileName, "rb");
    if (f == nullptr) return false;
    // From here on the caller's record is overwritten even if the read fails; a bad slot or a file
    // that does not open leaves it alone.
    r = LedgerRecord{};
    const bool read = std::fseek(f, static_cast<long>(n) * static_cast<long>(sizeof r), SEEK_SET) == 0 &&
                      std::fread(&r, 1, sizeof r, f) == sizeof r;
    std::fclose(f);
    StampLedgerDate();
    return read;
}

void ForgetLedgerGame(std::int32_t n)
{
    LedgerRecord r{};
    if (!ReadLedgerSlot(n, r) || !LedgerSeenGame(r).seen) return;
    // WriteLedgerRecord writes only the working record, so slot n's record stands in for it during
    // the write and the game in play gets its own back. Counters and the security mark of slot n
    // stay.
    const LedgerRecord working = gPbem.Ledger;
    gPbem.Ledger = r;
    SetLedgerSeenGame(gPbem.Ledger, {});
    WriteLedgerRecord(n);
    gPbem.Ledger = working;
}

bool LedgerSlotFullSecurity(std::int32_t n)
{
    LedgerRecord r{};
    return ReadLedgerSlot(n, r) && LedgerFullSecurity(r);
}

bool LedgerFilePresent()
{
    std::FILE* f = OpenGameFile(kLedgerFileName, "rb");
    if (f == nullptr) return false;
    const bool holds = std::fgetc(f) != EOF;
    std::fclose(f);
    return holds;
}

// Fills the table in memory in any case, but writes it only when no ledger is present, so existing
// counters are not lost.
void CreateLedger()
{
    for (std::int32_t n = 0; n < kLedgerSlots; ++n) {
        LedgerRecord& r = gLedgerTable[n];
        r = LedgerRecord{};
        for (int p = 0; p < 2; ++p) {
            // Slot 10, for example, starts with 47 and 71 loads, 24 and 93 quits, 62 and 39 fails.
            LedgerLoads(r, p) = n + kStartLoads[p];
            LedgerQuits(r, p) = n + kStartQuits[p];
            LedgerFails(r, p) = n + kStartFails[p];
        }
    }
    FillLedgerNoise();
    if (!LedgerFilePresent()) WriteLedgerTable();
    StampLedgerDate();
}

bool ReadLedgerRecord(std::int32_t n)
{
    if (n < 0 || n >= kLedgerSlots) return false;
    gPbem.Ledger = LedgerRecord{};
    std::FILE* f = OpenGameFile(kLedgerFileName, "rb");
    bool read = false;
    if (f != nullptr) {
        // Read into a buffer first, so that a record cut short leaves the working record zero
        // instead of half filled.
        std::array<std::uint8_t, sizeof(LedgerRecord)> bytes;
        read = std::fseek(f, static_cast<long>(n) * static_cast<long>(sizeof(LedgerRecord)), SEEK_SET) == 0 &&
               std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (read) std::memcpy(&gPbem.Ledger, bytes.data(), bytes.size());
        std::fclose(f);
    } else {
        // One draw, the same cost per record as in ReadAllLedgerRecords.
        Random(9);
    }
    StampLedgerDate();
    return read;
}

bool WriteLedgerRecord(std::int32_t n)
{
    if (n < 0 || n >= kLedgerSlots) return false;
    const LedgerRecord kept = gPbem.Ledger;
    // The other slots must come from the file, since the table may hold fresh or outdated records.
    // The new noise goes into the table only; the working record keeps its old filler.
    ReadAllLedgerRecords();
    gLedgerTable[n] = kept;
    gPbem.Ledger = kept;
    FillLedgerNoise();
    const bool written = WriteLedgerTable();
    StampLedgerDate();
    return written;
}

void FillLedgerNoise()
{
    for (LedgerRecord& r : gLedgerTable) FillRecordNoise(r);
}

bool StampLedgerDate()
{
    // Append mode creates a missing file but does not cut an existing one. Nothing is written, so
    // closing does not disturb the time just set.
    std::FILE* f = OpenGameFile(kLedgerFileName, "ab");
    if (f == nullptr) return false;
    const std::timespec when = LedgerStampTime();
    const std::timespec times[2] = {when, when};
    const bool set = ::futimens(fileno(f), times) == 0;
    return (std::fclose(f) == 0) && set;
}
