/*
 * Converts between IFF picture bytes and Picture8 in both directions. DecodeLbm walks the chunks
 * in file order, unpacks the body into a buffer of stored rows and has ConvertStoredRows turn that
 * into one byte a pixel; EncodeLbm goes the other way through StoredRow, PackByteRun1 and
 * PutChunk. StoredRowBytes and PlaneRowBytes give the row layout to both directions, so a change
 * there alters reading and writing together.
 */
#include "formats/lbm.h"

#include <algorithm>
#include <cstring>

#include "formats/byte_reader.h"

namespace fmt {

// Beyond this many pixels a header is taken for damage rather than a picture:
// no picture of the game comes near it, and it bounds what a bad file can
// make us allocate.
static constexpr std::size_t kMaxPictureArea = std::size_t(1) << 24;

static bool Is(const std::uint8_t* id, const char* text) { return std::memcmp(id, text, 4) == 0; }

// The control byte c is signed: 0..127 copies the next c + 1 bytes, -1..-127 repeats the next byte
// 1 - c times, -128 does nothing. FE 41 gives c = -2 and writes 41 three times. A stream that ends
// before target is full still returns true and leaves the rest of target as the caller set it.
bool UnpackByteRun1(std::span<const std::uint8_t> source, std::span<std::uint8_t> target)
{
    const std::size_t n = source.size();
    const std::size_t m = target.size();
    std::size_t in = 0;
    std::size_t out = 0;
    auto damaged = [&] {
        std::fill(target.begin(), target.end(), std::uint8_t(255));
        return false;
    };
    while (in < n) {
        const int c = static_cast<std::int8_t>(source[in]);
        if (in == n - 1) break;  // a lone trailing control byte ends the stream
        ++in;
        if (out >= m) break;
        if (c >= 0) {
            const std::size_t count = std::size_t(c) + 1;
            if (n - in < count || m - out < count) return damaged();
            std::memcpy(target.data() + out, source.data() + in, count);
            in += count;
            out += count;
        } else if (c != -128) {
            const std::size_t count = std::size_t(1 - c);
            if (m - out < count) return damaged();
            std::memset(target.data() + out, source[in], count);
            ++in;
            out += count;
        }
    }
    return true;
}

// Runs of three or more become a control byte and a value; shorter repeats stay inside literals. A
// A B B B becomes 01 A A FE B: the literal stops after two bytes, then the run of three is stored
// as 1 - 3 = -2.
std::vector<std::uint8_t> PackByteRun1(std::span<const std::uint8_t> row)
{
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    const std::size_t n = row.size();
    while (i < n) {
        // The limit of 128 keeps the control byte at -127 or above, clear of -128, which the
        // unpacker skips.
        std::size_t run = 1;
        while (i + run < n && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 3) {
            out.push_back(static_cast<std::uint8_t>(1 - int(run)));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // A literal goes on until a run of three starts or 128 bytes are taken.
        std::size_t start = i;
        std::size_t len = 0;
        while (i < n && len < 128) {
            if (i + 2 < n && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
            ++i;
            ++len;
        }
        // len is at least 1: a run of three at i was taken above, so the loop cannot stop on its
        // first byte. That keeps len - 1 within 0..127.
        out.push_back(static_cast<std::uint8_t>(len - 1));
        out.insert(out.end(), row.begin() + start, row.begin() + start + len);
    }
    return out;
}

// A plane row holds one bit a pixel, rounded up to whole 16-bit words: width 16 takes 2 bytes,
// width 17 takes 4.
static std::size_t PlaneRowBytes(int width) { return std::size_t((width + 15) / 16) * 2; }

static std::size_t StoredRowBytes(int width, bool ilbm)
{
    return ilbm ? PlaneRowBytes(width) * 8 : std::size_t(width + (width & 1));
}

// Turns the stored rows (as in the file once unpacked) into one byte a pixel.
static void ConvertStoredRows(std::span<const std::uint8_t> stored, bool ilbm, Picture8& pic)
{
    const std::size_t rowBytes = StoredRowBytes(pic.width, ilbm);
    for (int y = 0; y < pic.height; ++y) {
        const std::uint8_t* row = stored.data() + std::size_t(y) * rowBytes;
        std::uint8_t* dst = pic.pixels.data() + std::size_t(y) * std::size_t(pic.width);
        if (!ilbm) {
            std::memcpy(dst, row, std::size_t(pic.width));
            continue;
        }
        const std::size_t planeBytes = PlaneRowBytes(pic.width);
        for (int x = 0; x < pic.width; ++x) {
            std::uint8_t v = 0;
            // The leftmost pixel is the top bit of its byte, and plane p supplies bit p of the
            // colour. Pixel x = 10 is read from byte 1, bit 5 of all eight planes.
            const std::size_t byte = std::size_t(x) >> 3;
            const int bit = 7 - (x & 7);
            for (int p = 0; p < 8; ++p)
                if ((row[std::size_t(p) * planeBytes + byte] >> bit) & 1) v |= std::uint8_t(1u << p);
            dst[x] = v;
        }
    }
}

bool DecodeLbm(std::span<const std::uint8_t> file, Picture8& out, std::string& error)
{
    ByteReader r(file);
    std::uint8_t id[4];
    r.Bytes(id, 4);
    r.U32BE();
    std::uint8_t formType[4];
    r.Bytes(formType, 4);
    if (r.Failed()) return error = kStreamReadError, false;
    if (!Is(id, "FORM")) return error = kLbmInvalidFile, false;

    // The header is taken as 20 bytes whatever its chunk claims.
    r.Bytes(id, 4);
    r.U32BE();
    const int width = r.U16BE();
    const int height = r.U16BE();
    r.Skip(4);
    const int planes = r.U8();
    r.U8();
    const int compression = r.U8();
    r.Skip(9);
    if (r.Failed()) return error = kStreamReadError, false;
    if (!Is(id, "BMHD")) return error = kLbmInvalidFile, false;
    if (planes != 8) return error = kLbmOnly8Planes, false;
    // Both sides are 16-bit, so the product stays below 2^32 and cannot wrap even in a 32-bit
    // size_t.
    if (std::size_t(width) * std::size_t(height) > kMaxPictureArea) return error = kPictureTooLarge, false;

    r.Bytes(id, 4);
    const std::uint32_t cmapSize = r.U32BE();
    if (r.Failed()) return error = kStreamReadError, false;
    if (!Is(id, "CMAP")) return error = kLbmInvalidFile, false;
    Picture8 pic;
    pic.width = width;
    pic.height = height;
    pic.hasPalette = true;
    // More than 256 colours: the first 256 are taken, the rest skipped.
    const std::size_t cmapTaken = std::min<std::size_t>(cmapSize / 3 * 3, 768);
    r.Bytes(pic.palette.data(), cmapTaken);
    r.Skip(cmapSize - cmapTaken + (cmapSize & 1));
    if (r.Failed()) return error = kStreamReadError, false;

    std::span<const std::uint8_t> body;
    bool haveBody = false;
    while (!r.AtEnd()) {
        r.Bytes(id, 4);
        const std::uint32_t size = r.U32BE();
        if (r.Failed()) return error = kStreamReadError, false;
        if (Is(id, "BODY")) {
            // A body length beyond the end of the data is cut to what is there, so a truncated
            // picture still decodes.
            body = r.Span(std::min<std::size_t>(size, r.Remaining()));
            haveBody = true;
            break;
        }
        // Chunks are padded to an even length. The sum is 64-bit because size 0xFFFFFFFF plus its
        // pad would wrap to 0 in 32 bits.
        const std::uint64_t skip = std::uint64_t(size) + (size & 1);
        // Nothing can follow a chunk that reaches the end; without a BODY the picture comes back
        // in colour 0.
        if (skip >= r.Remaining()) break;
        r.Skip(std::size_t(skip));
    }

    if (compression != 0 && compression != 1) return error = kLbmBadCompression, false;
    pic.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    if (haveBody && width > 0 && height > 0) {
        const bool ilbm = Is(formType, "ILBM");
        // Zero-filled, so pixels that a short body does not reach come out as colour 0.
        std::vector<std::uint8_t> stored(StoredRowBytes(width, ilbm) * std::size_t(height), 0);
        // The unpacker's result is not needed: damage leaves 255 in all stored bytes, which is
        // colour 255 in the chunky form and, with all eight planes set, in ILBM as well. The body
        // is unpacked as one stream, so a run may cross a row end.
        if (compression == 0)
            std::memcpy(stored.data(), body.data(), std::min(body.size(), stored.size()));
        else
            UnpackByteRun1(body, stored);
        ConvertStoredRows(stored, ilbm, pic);
    }
    out = std::move(pic);
    return true;
}

static void PutId(std::vector<std::uint8_t>& v, const char* id)
{
    for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(id[i]));
}
static void Put16BE(std::vector<std::uint8_t>& v, unsigned x)
{
    // Only the low 16 bits survive, so picture sides must not exceed 65535.
    v.push_back(std::uint8_t(x >> 8));
    v.push_back(std::uint8_t(x));
}
static void Put32BE(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    Put16BE(v, x >> 16);
    Put16BE(v, x & 0xffff);
}

static void PutChunk(std::vector<std::uint8_t>& v, const char* id, std::span<const std::uint8_t> data)
{
    PutId(v, id);
    Put32BE(v, std::uint32_t(data.size()));
    v.insert(v.end(), data.begin(), data.end());
    // The pad byte is not counted in the chunk length; the decoder skips it by the same odd-size
    // test.
    if (data.size() & 1) v.push_back(0);
}

// One picture row as the file stores it, before packing.
static std::vector<std::uint8_t> StoredRow(const Picture8& pic, int y, bool ilbm)
{
    // The inverse of ConvertStoredRows, with pad bits and bytes left 0. Pixel x = 10 of colour 5
    // sets 0x20 in byte 1 of planes 0 and 2.
    std::vector<std::uint8_t> row(StoredRowBytes(pic.width, ilbm), 0);
    const std::uint8_t* src = pic.pixels.data() + std::size_t(y) * std::size_t(pic.width);
    if (!ilbm) {
        std::memcpy(row.data(), src, std::size_t(pic.width));
        return row;
    }
    const std::size_t planeBytes = PlaneRowBytes(pic.width);
    for (int x = 0; x < pic.width; ++x)
        for (int p = 0; p < 8; ++p)
            if ((src[x] >> p) & 1) row[std::size_t(p) * planeBytes + (std::size_t(x) >> 3)] |= std::uint8_t(0x80 >> (x & 7));
    return row;
}

std::vector<std::uint8_t> EncodeLbm(const Picture8& pic, LbmForm form, bool byteRun1)
{
    const bool ilbm = form == LbmForm::Ilbm;
    std::vector<std::uint8_t> bmhd;
    Put16BE(bmhd, unsigned(pic.width));
    Put16BE(bmhd, unsigned(pic.height));
    Put32BE(bmhd, 0);                  // x, y
    bmhd.push_back(8);                 // planes
    bmhd.push_back(0);                 // masking
    bmhd.push_back(byteRun1 ? 1 : 0);  // compression
    bmhd.push_back(0);
    Put16BE(bmhd, 0);  // transparent colour
    bmhd.push_back(1);
    bmhd.push_back(1);  // aspect
    Put16BE(bmhd, unsigned(pic.width));
    Put16BE(bmhd, unsigned(pic.height));

    std::vector<std::uint8_t> body;
    for (int y = 0; y < pic.height; ++y) {
        std::vector<std::uint8_t> row = StoredRow(pic, y, ilbm);
        if (!byteRun1) {
            body.insert(body.end(), row.begin(), row.end());
            continue;
        }
        // Planes are packed one by one, as the standard asks of ILBM writers.
        const std::size_t part = ilbm ? PlaneRowBytes(pic.width) : row.size();
        // Width 0 makes part 0 as well, but then row is empty and the loop does not start.
        for (std::size_t at = 0; at < row.size(); at += part) {
            auto packed = PackByteRun1(std::span(row).subspan(at, part));
            body.insert(body.end(), packed.begin(), packed.end());
        }
    }

    std::vector<std::uint8_t> inner;
    PutId(inner, ilbm ? "ILBM" : "PBM ");
    PutChunk(inner, "BMHD", bmhd);
    PutChunk(inner, "CMAP", std::span<const std::uint8_t>(pic.palette.data(), pic.palette.size()));
    PutChunk(inner, "BODY", body);

    std::vector<std::uint8_t> file;
    PutId(file, "FORM");
    // Counts the form type and the three padded chunks, but not the eight bytes of FORM and this
    // length.
    Put32BE(file, std::uint32_t(inner.size()));
    file.insert(file.end(), inner.begin(), inner.end());
    return file;
}

} // namespace fmt
