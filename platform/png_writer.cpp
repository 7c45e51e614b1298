#include "platform/png_writer.h"

#include <array>

#include "formats/file_io.h"

namespace plat {

namespace {

std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (const std::uint8_t b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutU32BE(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], std::span<const std::uint8_t> data)
{
    PutU32BE(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32BE(out, Crc32(std::span<const std::uint8_t>(out).subspan(start)));
}

// A zlib stream of stored blocks.
std::vector<std::uint8_t> ZlibStored(std::span<const std::uint8_t> raw)
{
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutU32BE(z, (b << 16) | a);
    return z;
}

} // namespace

std::vector<std::uint8_t> EncodePalettePng(int width, int height, std::span<const std::uint8_t> pixels,
                                           const Palette& palette)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return {};
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32BE(header, static_cast<std::uint32_t>(width));
    PutU32BE(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette, no interlace
    PutChunk(png, "IHDR", header);
    std::vector<std::uint8_t> plte;
    for (const Rgb& c : palette) plte.insert(plte.end(), {c.r, c.g, c.b});
    PutChunk(png, "PLTE", plte);
    std::vector<std::uint8_t> raw;
    raw.reserve(pixels.size() + static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const auto row = pixels.subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(width), static_cast<std::size_t>(width));
        raw.insert(raw.end(), row.begin(), row.end());
    }
    PutChunk(png, "IDAT", ZlibStored(raw));
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePalettePng(const std::string& path, int width, int height, std::span<const std::uint8_t> pixels,
                     const Palette& palette, std::string* error)
{
    const std::vector<std::uint8_t> png = EncodePalettePng(width, height, pixels, palette);
    if (png.empty()) {
        if (error) *error = "picture size does not match its pixels";
        return false;
    }
    return fmt::WriteFileAtomic(path, png, error);
}

} // namespace plat
