/*
 * Turns JPEG bytes into packed 24-bit RGB through libjpeg. LoadJpegFile reads the file and passes
 * its bytes to DecodeJpeg, which checks the start marker and leaves the libjpeg work to Decode.
 * libjpeg reports fatal errors through a callback, so Decode sets a jump point first and
 * OnFatalError comes back to it with the message. The caller's image is filled only once the whole
 * decode has succeeded.
 */
#include "platform/jpeg_picture.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

#include "formats/file_io.h"

namespace plat {

namespace {

// libjpeg reports fatal errors by calling error_exit, which by default ends
// the process; ours jumps back to the decoder instead.
struct ErrorManager {
    // Has to stay the first member: libjpeg only holds a pointer to it, which OnFatalError casts
    // back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnFatalError(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    err->base.format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr) {}  // warnings are not worth a line on the console

// The decode proper; no C++ objects with destructors live across the
// setjmp, so the jump back skips nothing that needs cleaning up.
bool Decode(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& rgb, int& width, int& height,
            std::string& error)
{
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnFatalError;
    err.base.output_message = OnMessage;
    // Returns 0 when called directly and 1 after OnFatalError's longjmp. It comes before
    // jpeg_create_decompress because that call can already fail.
    if (setjmp(err.jump)) {
        error = err.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        error = "CMYK pictures are not supported";
        return false;
    }
    info.out_color_space = JCS_RGB;
    // Works out the output size without starting the decode, so the limit is tested before any
    // pixel memory is reserved.
    jpeg_calc_output_dimensions(&info);
    // Multiplied in 64 bits so a huge size cannot wrap; 8192 x 8192 is exactly the limit and
    // passes.
    if (info.output_width == 0 || info.output_height == 0 ||
        static_cast<std::uint64_t>(info.output_width) * info.output_height > kMaxJpegPixels) {
        jpeg_destroy_decompress(&info);
        error = "picture too large";
        return false;
    }
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    rgb.resize(stride * static_cast<std::size_t>(height));
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline; at width 100 the stride is 300, so row 2
        // starts at byte 600.
        JSAMPROW row = rgb.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool DecodeJpeg(std::span<const std::uint8_t> file, RgbImage& out, std::string& error)
{
    out = RgbImage{};
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) {
        error = "not a JPEG file";
        return false;
    }
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    if (!Decode(file, rgb, width, height, error)) return false;
    out.width = width;
    out.height = height;
    out.rgb = std::move(rgb);
    return true;
}

bool LoadJpegFile(const std::string& path, RgbImage& out, std::string& error)
{
    std::vector<std::uint8_t> file;
    if (!fmt::ReadWholeFile(path, file, &error)) {
        out = RgbImage{};
        return false;
    }
    return DecodeJpeg(file, out, error);
}

} // namespace plat
