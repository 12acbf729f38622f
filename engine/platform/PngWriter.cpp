/*
 * Encodes an RGBA picture from memory with libpng. Bad sizes are refused before the file is
 * opened, so they do not empty an existing one; the file closes itself on each return, while the
 * libpng structs are freed by hand.
 */
#include "engine/platform/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <png.h>

namespace ft {

Result<void> WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
    return Error{"no picture to write"};
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    return Error{"cannot write " + path + ": " + std::strerror(errno)};
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return Error{"out of memory writing " + path};
  }
  // libpng reports an error by jumping back here, so this must come before the calls that write.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Error{"cannot encode " + path};
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // With 2 x 3 pixels, the first row written starts at byte 2 * 2 * 4 = 16.
  for (int row = height - 1; row >= 0; --row)  // PNG rows run top to bottom
    png_write_row(png, const_cast<png_bytep>(&rgba[size_t(row) * width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail only now, as on a full disk, and fclose's result goes unread.
  if (std::fflush(file.get()) != 0) {
    return Error{"cannot write " + path + ": " + std::strerror(errno)};
  }
  return {};
}

}  // namespace ft
