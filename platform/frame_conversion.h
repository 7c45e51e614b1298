// The palette conversion of a presented frame: 8-bit pixels to 32-bit
// ARGB through a 256-entry table, row by row into the texture's memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/draw_surface.h"

namespace plat {

using ArgbTable = std::uint32_t[256];

// The palette as opaque ARGB words.
void MakeArgbTable(const Palette& palette, ArgbTable& table);
// `count` pixels of src through the table into dst.
void ConvertRowToArgb(const std::uint8_t* src, std::size_t count, const ArgbTable& table, std::uint32_t* dst);
// The whole buffer into rows of `pitchBytes` at dst.
void ConvertBufferToArgb(const Buffer& buffer, const ArgbTable& table, void* dst, int pitchBytes);

} // namespace plat
