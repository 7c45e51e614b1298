/*
 * Reads and writes sprite sheets held in memory. Decoding checks the signature and count first,
 * then looks up a sprite's position in the directory, reads its fixed header and lets RowDecoder
 * turn the row codes into pixels and mask. Results are built in local objects and moved to the
 * caller only on success. Encoding goes the other way: the directory is reserved first, each
 * sprite is coded and appended, and its position is written back into its entry.
 */
#include "formats/shp.h"

#include <algorithm>
#include <cstring>

#include "formats/byte_reader.h"
#include "formats/game_palette.h"
#include "formats/lbm.h"

namespace fmt {

// As for pictures: a sprite header beyond this is damage, not a sprite.
static constexpr std::size_t kMaxShapeArea = std::size_t(1) << 24;
// Four 16-bit fields and four 32-bit ones: 4 * 2 + 4 * 4 = 24 bytes, which DecodeAt requires
// before it reads any of them.
static constexpr std::size_t kSpriteHeaderSize = 24;
// Many directory entries may point at one large header; the whole sheet is
// bounded too.
static constexpr std::size_t kMaxSheetArea = std::size_t(1) << 26;

const std::array<std::uint8_t, 768>& ShpPalette() { return GamePalette(); }

// Reads the signature and count; leaves r at the first directory entry.
static bool ReadCount(ByteReader& r, int& count, std::string& error, int maxShapes)
{
    char sig[4];
    r.Bytes(sig, 4);
    std::int32_t n = r.I32();
    if (r.Failed()) return error = kStreamReadError, false;
    if (std::memcmp(sig, "1.10", 4) != 0) return error = kShpInvalidFile, false;
    // The cap comes before the size test, so a reader with a small maxShapes needs only the
    // entries it may use. Each entry takes 8 bytes; dividing the remainder, rather than
    // multiplying the count, cannot overflow.
    count = std::clamp<std::int32_t>(n, 0, maxShapes);
    if (std::size_t(count) > r.Remaining() / 8) return error = kStreamReadError, false;
    return true;
}

bool ShpShapeCount(std::span<const std::uint8_t> file, int& count, std::string& error, int maxShapes)
{
    ByteReader r(file);
    return ReadCount(r, count, error, maxShapes);
}

namespace {

// Writes the row codes of one sprite into the shape, clipping at its edges.
class RowDecoder {
public:
    RowDecoder(Shape8& s, std::uint8_t transparent) : s_(s), transparent_(transparent) {}

    // Walks the codes with r as the current row and x as the current column; a row end moves down
    // one row and back to col0. It stops after row e or when the data runs out, and what was drawn
    // until then stays.
    void Run(std::span<const std::uint8_t> data, std::int32_t xStart, std::int32_t firstRow, std::int32_t lastRow)
    {
        std::int64_t r = firstRow, e = lastRow;
        // A first row outside the shape restarts at row 0 but keeps the row span: firstRow -2 and
        // lastRow 5 give rows 0 to 7. A last row outside the shape then becomes the bottom row.
        if (firstRow < 0 || firstRow > s_.height) {
            r = 0;
            e = std::int64_t(lastRow) - firstRow;
        }
        if (e < 0 || e >= s_.height) e = s_.height - 1;
        const int col0 = (xStart < 0 || xStart > s_.width) ? 0 : xStart;
        int x = col0;
        std::size_t pos = 0;
        const std::size_t n = data.size();
        while (r <= e && pos < n) {
            const std::uint8_t c = data[pos];
            // The last byte is never taken as a code. This also guarantees that one byte follows
            // each code, so the count and colour reads below stay inside the data.
            if (pos == n - 1) break;
            ++pos;
            if (c == 0) {
                ++r;
                x = col0;
            } else if (c == 1) {
                const int count = data[pos++];
                for (int i = 0; i < count; ++i) Put(r, x++, transparent_, 0);
            } else if (c & 1) {
                // An odd code from 3 up carries c / 2 literal bytes: 7 means three pixels follow.
                // If fewer bytes are left, decoding ends without drawing a part of them.
                const std::size_t count = c / 2;
                if (n - pos < count) break;
                for (std::size_t i = 0; i < count; ++i) Put(r, x++, data[pos + i], 1);
                pos += count;
            } else {
                const int count = c / 2;
                const std::uint8_t v = data[pos++];
                for (int i = 0; i < count; ++i) Put(r, x++, v, 1);
            }
        }
    }

private:
    void Put(std::int64_t row, int x, std::uint8_t v, std::uint8_t m)
    {
        // Pixels outside the shape are dropped one by one while the caller still consumes their
        // codes, so an overlong row does not spill into the next one.
        if (x < 0 || x >= s_.width || row < 0 || row >= s_.height) return;
        const std::size_t at = std::size_t(row) * std::size_t(s_.width) + std::size_t(x);
        s_.pixels[at] = v;
        s_.mask[at] = m;
    }

    // Held by reference: the shape's pixels and mask must already have their full size when Run
    // starts.
    Shape8& s_;
    std::uint8_t transparent_;
};

// Decodes the sprite at a file position (from the directory).
bool DecodeAt(std::span<const std::uint8_t> file, std::int64_t position, Shape8& out, std::string& error,
              std::uint8_t transparent)
{
    // The position comes from the file, so it is checked in 64 bits before any cast. The
    // subtraction is reached only when position is at most the file size and so cannot wrap.
    if (position < 0 || std::uint64_t(position) > file.size() ||
        file.size() - std::size_t(position) < kSpriteHeaderSize)
        return error = kStreamReadError, false;
    ByteReader r(file.subspan(std::size_t(position)));
    Shape8 s;
    s.height = r.U16();
    s.width = r.U16();
    s.originX = r.I16();
    s.originY = r.I16();
    const std::int32_t xStart = r.I32();
    const std::int32_t firstRow = r.I32();
    // The x end field is read only to step over it; the row codes themselves tell where each row
    // stops.
    r.I32();
    const std::int32_t lastRow = r.I32();
    if (std::size_t(s.width) * std::size_t(s.height) > kMaxShapeArea) return error = kPictureTooLarge, false;
    // Everything starts transparent with mask 0, since the codes need not mention rows outside
    // firstRow to lastRow or the pixels after a row's last code.
    s.pixels.assign(std::size_t(s.width) * std::size_t(s.height), transparent);
    s.mask.assign(s.pixels.size(), 0);
    if (!s.pixels.empty()) RowDecoder(s, transparent).Run(r.Span(r.Remaining()), xStart, firstRow, lastRow);
    out = std::move(s);
    return true;
}

std::int64_t EntryPosition(std::span<const std::uint8_t> file, int index)
{
    // Entries follow the 8 bytes of signature and count, so index 2 lies at offset 24. Callers
    // pass only indexes below the count that ReadCount accepted.
    return ReadAt<std::int32_t>(file, 8 + std::size_t(index) * 8);
}

} // namespace

bool DecodeShpSprite(std::span<const std::uint8_t> file, int index, Shape8& out, std::string& error, int maxShapes,
                     std::uint8_t transparent)
{
    ByteReader r(file);
    int count = 0;
    if (!ReadCount(r, count, error, maxShapes)) return false;
    if (index < 0 || index >= count) return error = kShpIconNotAvailable, false;
    return DecodeAt(file, EntryPosition(file, index), out, error, transparent);
}

bool DecodeShpSheet(std::span<const std::uint8_t> file, ShapeSheet& out, std::string& error, int maxShapes,
                    std::uint8_t transparent)
{
    ByteReader r(file);
    int count = 0;
    if (!ReadCount(r, count, error, maxShapes)) return false;
    // The declared areas are added up before any sprite is allocated. The sheet limit of 1 << 26
    // equals four sprites of the largest allowed size.
    std::size_t area = 0;
    for (int k = 0; k < count; ++k) {
        const std::int64_t pos = EntryPosition(file, k);
        if (pos < 0 || std::uint64_t(pos) > file.size()) continue;  // reported when decoded
        area += std::size_t(ReadAt<std::uint16_t>(file, std::size_t(pos))) * ReadAt<std::uint16_t>(file, std::size_t(pos) + 2);
        if (area > kMaxSheetArea) return error = kPictureTooLarge, false;
    }
    ShapeSheet sheet(static_cast<std::size_t>(count));
    // One sprite that cannot be decoded fails the whole sheet, and out keeps its old contents.
    for (int k = 0; k < count; ++k)
        if (!DecodeAt(file, EntryPosition(file, k), sheet[std::size_t(k)], error, transparent)) return false;
    out = std::move(sheet);
    return true;
}

namespace {

void Put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& v, std::uint16_t x)
{
    v.push_back(std::uint8_t(x));
    v.push_back(std::uint8_t(x >> 8));
}

bool Opaque(const Shape8& s, int x, int y) { return s.mask[std::size_t(y) * std::size_t(s.width) + std::size_t(x)] != 0; }
std::uint8_t Pixel(const Shape8& s, int x, int y) { return s.pixels[std::size_t(y) * std::size_t(s.width) + std::size_t(x)]; }

// Codes the opaque pixels of row y from column x0 up to its last opaque pixel.
void EncodeRow(const Shape8& s, int y, int x0, std::vector<std::uint8_t>& out)
{
    // Transparent pixels after the last opaque one are not coded, as the decoder prefills them. A
    // row without opaque pixels becomes a lone row end.
    int end = s.width;
    while (end > x0 && !Opaque(s, end - 1, y)) --end;
    int x = x0;
    while (x < end) {
        if (!Opaque(s, x, y)) {
            int n = 0;
            while (x + n < end && n < 255 && !Opaque(s, x + n, y)) ++n;
            out.push_back(1);
            out.push_back(std::uint8_t(n));
            x += n;
            continue;
        }
        int run = 1;
        while (x + run < end && run < 127 && Opaque(s, x + run, y) && Pixel(s, x + run, y) == Pixel(s, x, y)) ++run;
        // A repeat pays from three equal pixels on. For 5 5 5 9 the row becomes 6 5, 3 9, 0. Runs
        // stop at 127 because the code byte holds twice the length.
        if (run >= 3) {
            out.push_back(std::uint8_t(run * 2));
            out.push_back(Pixel(s, x, y));
            x += run;
            continue;
        }
        int len = 0;
        // Literals stop just before three equal pixels so that these become a repeat. The first
        // pixel cannot trigger this, since run was below 3, so len is at least 1 and the outer
        // loop advances.
        while (x + len < end && len < 127 && Opaque(s, x + len, y)) {
            const int at = x + len;
            if (at + 2 < end && Opaque(s, at + 1, y) && Opaque(s, at + 2, y) && Pixel(s, at, y) == Pixel(s, at + 1, y) &&
                Pixel(s, at, y) == Pixel(s, at + 2, y))
                break;
            ++len;
        }
        out.push_back(std::uint8_t(len * 2 + 1));
        for (int i = 0; i < len; ++i) out.push_back(Pixel(s, x + i, y));
        x += len;
    }
    out.push_back(0);
}

std::vector<std::uint8_t> EncodeSprite(const Shape8& s)
{
    int firstRow = -1, lastRow = -1, xStart = s.width;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (Opaque(s, x, y)) {
                if (firstRow < 0) firstRow = y;
                lastRow = y;
                xStart = std::min(xStart, x);
            }
    // With an empty mask the box collapses to row 0, column 0, and a shape that has any area is
    // written with a single empty row.
    if (firstRow < 0) firstRow = lastRow = xStart = 0;
    std::vector<std::uint8_t> v;
    Put16(v, std::uint16_t(s.height));
    Put16(v, std::uint16_t(s.width));
    Put16(v, std::uint16_t(s.originX));
    Put16(v, std::uint16_t(s.originY));
    Put32(v, std::uint32_t(xStart));
    Put32(v, std::uint32_t(firstRow));
    Put32(v, std::uint32_t(std::max(s.width - 1, 0)));
    Put32(v, std::uint32_t(lastRow));
    if (s.width > 0 && s.height > 0)
        for (int y = firstRow; y <= lastRow; ++y) EncodeRow(s, y, xStart, v);
    // The reader does not act on the data's last byte; this one makes sure
    // the last row end is what it skips.
    v.push_back(0);
    return v;
}

} // namespace

std::vector<std::uint8_t> EncodeShpSheet(const ShapeSheet& sheet)
{
    std::vector<std::uint8_t> v{'1', '.', '1', '0'};
    Put32(v, std::uint32_t(sheet.size()));
    const std::size_t dirAt = v.size();
    v.resize(v.size() + sheet.size() * 8, 0);
    for (std::size_t k = 0; k < sheet.size(); ++k) {
        const std::uint32_t pos = std::uint32_t(v.size());
        // The entry is patched through v.data() afresh each time, because appending a sprite may
        // move the buffer. Positions count from the file start: with two sprites the first lies at
        // 8 + 2 * 8 = 24.
        std::memcpy(v.data() + dirAt + k * 8, &pos, 4);
        auto sprite = EncodeSprite(sheet[k]);
        v.insert(v.end(), sprite.begin(), sprite.end());
    }
    return v;
}

} // namespace fmt
