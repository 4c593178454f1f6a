/*
 * Decodes a JPEG file into a packed RGB byte buffer with libjpeg and counts the pixels in which
 * one channel dominates. ReadJpeg replaces libjpeg's fatal-error exit with a jump back to its
 * setjmp point, so a bad file ends in std::runtime_error after the decompressor is destroyed.
 * CountPixelsOfHue then scans the decoded buffer three bytes per pixel.
 */
#include "jpeg_reader.h"

#include <cstdio>
#include <cstdlib>
#include <csetjmp>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

namespace graphics_test {

namespace {

// base comes first so the jpeg_error_mgr pointer that libjpeg passes to OnError can be cast back
// to the whole struct to reach jump.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

}  // namespace

DecodedImage ReadJpeg(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot open " + path);
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  DecodedImage image;
  // setjmp returns 0 on the first pass; a later libjpeg error lands here again with 1, and the
  // file is still closed by its unique_ptr as the exception leaves.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error("not a valid JPEG: " + path);
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file.get());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  // Three bytes per pixel, so a 1200 by 900 image needs 3,240,000 bytes.
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.rgb.data() + static_cast<std::size_t>(info.output_scanline) * image.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

int CountPixelsOfHue(const DecodedImage& image, Hue hue) {
  const std::size_t channel = hue == Hue::Red ? 0 : hue == Hue::Green ? 1 : 2;
  int count = 0;
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    // A pixel counts when its channel is at least 150 and both others are at most 110: (200, 90,
    // 100) is red, (200, 120, 0) is not.
    bool match = image.rgb[i + channel] >= 150;
    for (std::size_t other = 0; other < 3; ++other) {
      if (other != channel && image.rgb[i + other] > 110) match = false;
    }
    if (match) ++count;
  }
  return count;
}

}  // namespace graphics_test
