/*
 * Turns buffers of palette indices into 32-bit ARGB pixels. The palette is first packed into a
 * table, and each pixel then costs one lookup in it. The table is a snapshot: a later palette
 * change shows only once the table has been built again.
 */
#include "platform/frame_conversion.h"

namespace plat {

void MakeArgbTable(const Palette& palette, ArgbTable& table)
{
    for (int i = 0; i < 256; ++i) {
        const Rgb c = palette[static_cast<std::size_t>(i)];
        // Alpha is always full: red 1, green 2, blue 3 gives 0xFF010203.
        table[i] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
}

void ConvertRowToArgb(const std::uint8_t* src, std::size_t count, const ArgbTable& table, std::uint32_t* dst)
{
    // Eight lookups a step, each independent of the last, keep the loads in
    // flight; a frame then costs a fraction of a millisecond.
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        dst[i + 0] = table[src[i + 0]];
        dst[i + 1] = table[src[i + 1]];
        dst[i + 2] = table[src[i + 2]];
        dst[i + 3] = table[src[i + 3]];
        dst[i + 4] = table[src[i + 4]];
        dst[i + 5] = table[src[i + 5]];
        dst[i + 6] = table[src[i + 6]];
        dst[i + 7] = table[src[i + 7]];
    }
    for (; i < count; ++i) dst[i] = table[src[i]];
}

void ConvertBufferToArgb(const Buffer& buffer, const ArgbTable& table, void* dst, int pitchBytes)
{
    const int w = buffer.Width();
    auto* out = static_cast<std::uint8_t*>(dst);
    // With no padding between the target rows, the whole buffer is converted as one long row.
    if (pitchBytes == w * 4) {
        ConvertRowToArgb(buffer.Row(0), buffer.Pixels().size(), table, reinterpret_cast<std::uint32_t*>(out));
        return;
    }
    // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
    for (int y = 0; y < buffer.Height(); ++y)
        ConvertRowToArgb(buffer.Row(y), static_cast<std::size_t>(w), table,
                         reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * pitchBytes));
}

} // namespace plat
