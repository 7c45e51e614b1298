// Run-length packing of save chunks.
//
// A packed block is a sequence of groups, each led by a control byte c:
// below 128, c literal bytes follow; from 128, one byte follows that is
// repeated c - 128 times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Largest packed form kept; a block that would reach it is stored raw.
inline constexpr std::size_t kPackBufferSize = 6000000;

// Packs length bytes of data into packBuffer. When the packed form is
// smaller, packed = 1, length = its size and the packed bytes are returned;
// otherwise packed = 0 and the data is returned as it is.
std::span<const std::uint8_t> PackRun(std::int32_t& length, std::uint8_t& packed, const std::uint8_t* data,
                                      std::vector<std::uint8_t>& packBuffer);

// Unpacks n bytes of src into at most capacity bytes of dst; the bytes produced.
std::size_t UnpackRun(const std::uint8_t* src, std::size_t n, std::uint8_t* dst, std::size_t capacity);

// As UnpackRun, but false when a group runs past the end of src.
bool UnpackRunChecked(std::span<const std::uint8_t> src, std::uint8_t* dst, std::size_t capacity,
                      std::size_t& produced);

// True when UnpackRunChecked of src into capacity bytes succeeds: the same
// walk over the groups, writing nothing.
bool PackedGroupsFit(std::span<const std::uint8_t> src, std::size_t capacity);
