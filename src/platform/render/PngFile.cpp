#include "platform/render/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

namespace render {

namespace {

constexpr int kFastLevel = 1;

// Every pixel fully opaque (the screen nearly always is).
bool AllOpaque(const PixelBuffer& pixels) {
  const std::size_t count = static_cast<std::size_t>(pixels.width) * pixels.height;
  const std::uint8_t* rgba = pixels.rgba.data();
  std::uint8_t all = 255;
  for (std::size_t i = 0; i < count; ++i) all &= rgba[i * 4 + 3];
  return all == 255;
}

// One RGBA row as RGB (libpng's own filler stripping goes a byte at a time and costs what
// the smaller stream saves).
void DropAlpha(const std::uint8_t* rgba, int width, std::vector<std::uint8_t>& rgb) {
  rgb.resize(static_cast<std::size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    rgb[x * 3] = rgba[x * 4];
    rgb[x * 3 + 1] = rgba[x * 4 + 1];
    rgb[x * 3 + 2] = rgba[x * 4 + 2];
  }
}

// libpng reports errors by a long jump back into WriteRows; nothing here owns resources that
// the jump would skip past, the caller frees them. An opaque picture is written without its
// alpha channel: the same picture for any reader, and deflate, which would otherwise spend
// much of its time matching the constant alpha bytes, takes about half as long.
bool WriteRows(png_structp png, png_infop info, FILE* file, const PixelBuffer& pixels, bool opaque,
               std::vector<std::uint8_t>& rgb) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_compression_level(png, kFastLevel);
  // The screen is mostly gradients running down it: the row above predicts a pixel best, and
  // the smaller stream that leaves is also the quicker one to compress.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* row = pixels.rgba.data() + static_cast<size_t>(y) * pixels.width * 4;
    if (opaque) {
      DropAlpha(row, pixels.width, rgb);
      row = rgb.data();
    }
    png_write_row(png, row);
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
  std::vector<std::uint8_t> rgb;  // a row without alpha; outside WriteRows, which may jump out
  const bool written = info && WriteRows(png, info, file, pixels, AllOpaque(pixels), rgb);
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
