#include "game/data/save/save_packing.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kWindow = 127;
constexpr std::size_t kMinRun = 3;

struct Scan {
    std::size_t scanned = 0;
    std::size_t runStart = 0;
    std::size_t runLength = 0;
};

// Looks at most 127 bytes ahead of p for where the next group ends.
Scan ScanGroup(const std::uint8_t* data, std::size_t n, std::size_t p)
{
    Scan s{0, p, 0};
    while (s.scanned < kWindow && p + s.scanned < n) {
        const std::size_t at = p + s.scanned;
        if (s.runLength > 0 && data[at] == data[s.runStart]) {
            ++s.runLength;
        } else {
            // A run that began at p and reached 3 ends at the first other byte.
            if (s.runStart == p && s.runLength >= kMinRun) break;
            if (s.runLength >= kMinRun) break;
            s.runStart = at;
            s.runLength = 1;
        }
        ++s.scanned;
        // A run of 3 that starts after p: the bytes before it go out as literals.
        if (s.runStart > p && s.runLength >= kMinRun) break;
    }
    return s;
}

// Copies k bytes, k at most 16, without a call: a block's packed form is
// mostly short groups (a hex cell's one set byte between runs of zeros), and
// a library call for each was the most of the unpacking.
inline void CopyShort(std::uint8_t* dst, const std::uint8_t* src, std::size_t k)
{
    if (k >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, src, 8);
        std::memcpy(&tail, src + k - 8, 8);
        std::memcpy(dst, &head, 8);
        std::memcpy(dst + k - 8, &tail, 8);
    } else if (k >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, src, 4);
        std::memcpy(&tail, src + k - 4, 4);
        std::memcpy(dst, &head, 4);
        std::memcpy(dst + k - 4, &tail, 4);
    } else if (k > 0) {
        dst[0] = src[0];
        dst[k / 2] = src[k / 2];
        dst[k - 1] = src[k - 1];
    }
}

// Fills k bytes, k at most 16, with one byte in the same way.
inline void FillShort(std::uint8_t* dst, std::uint8_t value, std::size_t k)
{
    if (k >= 8) {
        const std::uint64_t wide = value * 0x0101010101010101ull;
        std::memcpy(dst, &wide, 8);
        std::memcpy(dst + k - 8, &wide, 8);
    } else if (k >= 4) {
        const std::uint32_t wide = value * 0x01010101u;
        std::memcpy(dst, &wide, 4);
        std::memcpy(dst + k - 4, &wide, 4);
    } else if (k > 0) {
        dst[0] = dst[k / 2] = dst[k - 1] = value;
    }
}

constexpr std::size_t kShortGroup = 16;

// Unpacks the group at i when it is a short one, with room for it in src and
// dst known: a block of hex cells packs to tens of thousands of them.
inline bool ShortGroup(const std::uint8_t* src, std::size_t& i, std::uint8_t* dst, std::size_t& o)
{
    const std::uint8_t c = src[i];
    if (c < 128) {
        if (c > kShortGroup) return false;
        CopyShort(dst + o, src + i + 1, c);
        o += c;
        i += 1u + c;
        return true;
    }
    const std::size_t count = c - 128u;
    if (count > kShortGroup) return false;
    FillShort(dst + o, src[i + 1], count);
    o += count;
    i += 2;
    return true;
}

// Four groups of two bytes, read at once: their control bytes are the even
// bytes, their repeated bytes the odd ones.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kCounts = 0x00FF00FF00FF00FFull, kRunBits = 0x0080008000800080ull;

inline std::uint64_t Load8(const std::uint8_t* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// What the four runs of w repeat, together.
inline std::size_t RunCounts(std::uint64_t w)
{
    const std::uint64_t counts = w & kCounts & ~kRunBits;
    return static_cast<std::size_t>((counts * 0x0001000100010001ull) >> 48);
}

} // namespace

std::span<const std::uint8_t> PackRun(std::int32_t& length, std::uint8_t& packed, const std::uint8_t* data,
                                      std::vector<std::uint8_t>& packBuffer)
{
    const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
    packBuffer.clear();
    packed = 0;
    std::size_t p = 0;
    while (p < n) {
        const Scan s = ScanGroup(data, n, p);
        if (packBuffer.size() + s.scanned + 1 >= kPackBufferSize) return {data, n};
        if (s.runLength < kMinRun) {
            packBuffer.push_back(static_cast<std::uint8_t>(s.scanned));
            packBuffer.insert(packBuffer.end(), data + p, data + p + s.scanned);
            p += s.scanned;
        } else if (s.runStart == p) {
            packBuffer.push_back(static_cast<std::uint8_t>(s.runLength + 128));
            packBuffer.push_back(data[p]);
            p += s.runLength;
        } else {
            packBuffer.push_back(static_cast<std::uint8_t>(s.runStart - p));
            packBuffer.insert(packBuffer.end(), data + p, data + s.runStart);
            p = s.runStart;
        }
    }
    if (packBuffer.size() < n) {
        packed = 1;
        length = static_cast<std::int32_t>(packBuffer.size());
        return packBuffer;
    }
    return {data, n};
}

bool UnpackRunChecked(std::span<const std::uint8_t> src, std::uint8_t* dst, std::size_t capacity,
                      std::size_t& produced)
{
    std::size_t i = 0, o = 0;
    const std::size_t n = src.size();
    while (i < n && o < capacity) {
        // Far from both ends a short group needs no bound checks.
        if (i + kShortGroup + 2 <= n && o + kShortGroup <= capacity && ShortGroup(src.data(), i, dst, o)) continue;
        const std::uint8_t c = src[i];
        if (c < 128) {
            if (n - i - 1 < c) {
                produced = o;
                return false;
            }
            const std::size_t k = std::min<std::size_t>(c, capacity - o);
            if (k <= kShortGroup) CopyShort(dst + o, src.data() + i + 1, k);
            else std::memcpy(dst + o, src.data() + i + 1, k);
            o += k;
            i += 1 + c;
        } else {
            if (i + 1 >= n) {
                produced = o;
                return false;
            }
            // The groups of one run that follow (a large block of zeros is
            // hundreds of them) are filled at once: group by group the fill
            // was the most of a scenario's load.
            const std::uint8_t value = src[i + 1];
            std::size_t total = c - 128u;
            i += 2;
            // Most runs stand alone between literals: only a run that goes on
            // is taken four groups a step, while all four continue the run and
            // even the last of them would still start below the capacity;
            // then group by group.
            if (i + 1 < n && src[i] >= 128 && src[i + 1] == value) {
                const std::uint64_t values = value * 0x0001000100010001ull;
                while (i + 8 <= n && o + total + 3 * 127 < capacity) {
                    const std::uint64_t w = Load8(src.data() + i);
                    if ((w & kRunBits) != kRunBits || ((w >> 8) & kCounts) != values) break;
                    total += RunCounts(w);
                    i += 8;
                }
                while (i + 1 < n && src[i] >= 128 && src[i + 1] == value && o + total < capacity) {
                    total += src[i] - 128u;
                    i += 2;
                }
            }
            const std::size_t k = std::min<std::size_t>(total, capacity - o);
            if (k <= kShortGroup) FillShort(dst + o, value, k);
            else std::memset(dst + o, value, k);
            o += k;
        }
    }
    produced = o;
    return true;
}

std::size_t UnpackRun(const std::uint8_t* src, std::size_t n, std::uint8_t* dst, std::size_t capacity)
{
    std::size_t produced = 0;
    UnpackRunChecked({src, n}, dst, capacity, produced);
    return produced;
}

bool PackedGroupsFit(std::span<const std::uint8_t> src, std::size_t capacity)
{
    std::size_t i = 0, o = 0;
    const std::size_t n = src.size();
    while (i < n && o < capacity) {
        const std::uint8_t c = src[i];
        if (c < 128) {
            if (n - i - 1 < c) return false;
            o += c;
            i += 1 + c;
        } else {
            if (i + 1 >= n) return false;
            o += c - 128u;
            i += 2;
            // Runs that follow four at a time while all four start below the capacity.
            while (i + 8 <= n && o + 3 * 127 < capacity) {
                const std::uint64_t w = Load8(src.data() + i);
                if ((w & kRunBits) != kRunBits) break;
                o += RunCounts(w);
                i += 8;
            }
        }
    }
    return true;
}
