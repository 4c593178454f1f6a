// An RGB image and the file writers for it. Every writer writes to a
// temporary file beside the target and renames it over the target, so a
// failed write never leaves a half-written file and keeps an earlier one.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace chartrender {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes per pixel (R, G, B)
};

// Raised by the writers; what() names the file and the cause.
class ImageWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pixels held elsewhere as 32-bit native-endian 0x??RRGGBB words (cairo's
// RGB24 image format), rows `stride` bytes apart, top to bottom.
struct XrgbPixels {
  const unsigned char* data = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
};

// 24-bit Windows bitmap (BITMAPINFOHEADER, bottom-up rows padded to 4 bytes).
std::vector<std::uint8_t> EncodeBmp(const Image& image);
std::vector<std::uint8_t> EncodeBmp(const XrgbPixels& pixels);
void WriteBmpFile(const std::string& path, const Image& image);

// Baseline JPEG through libjpeg-turbo.
void WriteJpegFile(const std::string& path, const Image& image, int quality);

}  // namespace chartrender
