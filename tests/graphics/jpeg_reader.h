// Decodes a JPEG file for the tests and counts pixels near a colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace graphics_test {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Raises std::runtime_error when the file is missing or no valid JPEG.
DecodedImage ReadJpeg(const std::string& path);

// Pixels whose channels are each within tolerance of (r, g, b).
int CountPixelsNear(const DecodedImage& image, int r, int g, int b, int tolerance = 60);

}  // namespace graphics_test
