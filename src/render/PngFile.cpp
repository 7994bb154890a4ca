#include "render/PngFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

// Only a plain file, or nothing yet, may be replaced by the picture: a link or a device
// named by mistake is left as it is.
bool replaceable(const std::string& path, std::string& error) {
    struct stat found {};
    if (lstat(path.c_str(), &found) != 0) {
        if (errno == ENOENT) return true;
        error = path + ": " + reason(errno);
        return false;
    }
    if (S_ISREG(found.st_mode)) return true;
    error = path + ": not a regular file; it is left as it is";
    return false;
}

// A name beside `path` that only this write uses.
std::string scratchName(const std::string& path) {
    static std::atomic<unsigned> count{0};
    return path + ".writing-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

}  // namespace

// The picture is written beside the file it is meant for and renamed onto it once whole:
// a failed write leaves whatever was there, and removes only the scratch file it made.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        error = "no picture to write";
        return false;
    }
    if (!replaceable(path, error)) return false;
    const std::string scratch = scratchName(path);
    const int fd =
        open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = path + ": " + reason(errno);
        return false;
    }
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        error = path + ": " + reason(errno);
        close(fd);
        unlink(scratch.c_str());
        return false;
    }
    PngFailure failure;
    errno = 0;
    const bool written = encode(file, width, height, rgb.data(), failure) &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        const int why = writeError != 0 ? writeError : errno;
        error = path + ": " + (failure.message.empty() ? reason(why) : failure.message);
        if (!failure.message.empty() && why != 0) error += " (" + reason(why) + ")";
        unlink(scratch.c_str());
        return false;
    }
    if (std::rename(scratch.c_str(), path.c_str()) != 0) {
        error = path + ": " + reason(errno);
        unlink(scratch.c_str());
        return false;
    }
    return true;
}

}  // namespace render
