#include "platform/render/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace render {

namespace {

constexpr int kFastLevel = 1;

// libpng reports errors by a long jump back into WriteRows; nothing here owns resources that
// the jump would skip past, the caller frees them.
bool WriteRows(png_structp png, png_infop info, FILE* file, const PixelBuffer& pixels) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_compression_level(png, kFastLevel);
  // The screen is mostly gradients running down it: the row above predicts a pixel best, and
  // the smaller stream that leaves is also the quicker one to compress.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < pixels.height; ++y) {
    png_write_row(png, pixels.rgba.data() + static_cast<size_t>(y) * pixels.width * 4);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const PixelBuffer& pixels, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4) {
    error = "no pixels";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && WriteRows(png, info, file, pixels);
  png_destroy_write_struct(&png, &info);
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = written ? "the file could not be finished" : "the picture could not be encoded";
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace render
