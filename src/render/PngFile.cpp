/*
 * Encodes tightly packed 8-bit RGB rows into a PNG on disk. writePng checks the buffer's size,
 * opens the file and hands it to encode, which drives libpng. A libpng error jumps out of the
 * middle of that work, leaves its text in a PngFailure and comes back to writePng as false.
 */
#include "render/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <png.h>

namespace render {

namespace {

struct PngFailure {
    std::string message;
};

// libpng requires that this does not return, so the text is copied out and control jumps back to
// the setjmp in encode.
void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    failure->message = message;
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Kept apart from writePng so that no object with a destructor lives across setjmp.
bool encode(FILE* file, int width, int height, const uint8_t* rgb, PngFailure& failure) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    if (!png) {
        failure.message = "libpng could not start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the way in and 1 after an error, so one branch frees the structs for
    // either failure.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb + static_cast<size_t>(y) * static_cast<size_t>(width) * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error) {
    // A 4 by 2 picture needs exactly 24 bytes; encode indexes rows without checking again.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        error = "no picture to write";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    PngFailure failure;
    bool written = encode(file, width, height, rgb.data(), failure);
    // Buffered bytes may not reach the disk until here, so a failed close counts as a failed
    // write.
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = path + ": " + (failure.message.empty() ? std::strerror(errno) : failure.message);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace render
