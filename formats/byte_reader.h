// Bounds-checked reading of little-endian data from a byte span.
// Every reader of a file goes through this: a read past the end sets the
// failed flag and yields zeros, so a truncated file cannot be overrun.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

static_assert(std::endian::native == std::endian::little, "the file formats are little-endian");

namespace fmt {

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return data_.size(); }
    std::size_t Remaining() const { return pos_ <= data_.size() ? data_.size() - pos_ : 0; }
    bool Failed() const { return failed_; }
    bool AtEnd() const { return pos_ >= data_.size(); }

    // Moves to an absolute position; past the end fails.
    bool Seek(std::size_t pos)
    {
        if (pos > data_.size()) return Fail();
        pos_ = pos;
        return true;
    }
    bool Skip(std::size_t n) { return Remaining() >= n ? (pos_ += n, true) : Fail(); }

    // Copies n bytes; on overrun the target is zero-filled and the reader fails.
    bool Bytes(void* out, std::size_t n)
    {
        if (Remaining() < n) {
            std::memset(out, 0, n);
            return Fail();
        }
        std::memcpy(out, data_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    std::span<const std::uint8_t> Span(std::size_t n)
    {
        if (Remaining() < n) {
            Fail();
            return {};
        }
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

    std::uint8_t U8() { return Get<std::uint8_t>(); }
    std::int8_t I8() { return Get<std::int8_t>(); }
    std::uint16_t U16() { return Get<std::uint16_t>(); }
    std::int16_t I16() { return Get<std::int16_t>(); }
    std::uint32_t U32() { return Get<std::uint32_t>(); }
    std::int32_t I32() { return Get<std::int32_t>(); }

    // Big-endian reads, for the IFF pictures.
    std::uint16_t U16BE()
    {
        std::uint16_t v = U16();
        return static_cast<std::uint16_t>((v >> 8) | (v << 8));
    }
    std::uint32_t U32BE() { return __builtin_bswap32(U32()); }

private:
    template <class T> T Get()
    {
        T v{};
        Bytes(&v, sizeof v);
        return v;
    }
    bool Fail()
    {
        failed_ = true;
        pos_ = data_.size();
        return false;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// Reads a little-endian value at an offset of a span, or 0 when it does not fit.
template <class T> T ReadAt(std::span<const std::uint8_t> data, std::size_t offset)
{
    T v{};
    if (offset <= data.size() && data.size() - offset >= sizeof v) std::memcpy(&v, data.data() + offset, sizeof v);
    return v;
}

// Writes a little-endian value at an offset; false (and nothing written) when it does not fit.
template <class T> bool WriteAt(std::span<std::uint8_t> data, std::size_t offset, T v)
{
    if (offset > data.size() || data.size() - offset < sizeof v) return false;
    std::memcpy(data.data() + offset, &v, sizeof v);
    return true;
}

// A fixed-size, NUL-padded text field as a string (stops at the first NUL or the field's end).
inline std::string FixedText(const void* field, std::size_t size)
{
    const char* p = static_cast<const char*>(field);
    std::size_t n = 0;
    while (n < size && p[n] != '\0') ++n;
    return std::string(p, n);
}

} // namespace fmt
