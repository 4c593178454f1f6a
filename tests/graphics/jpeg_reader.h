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

enum class Hue { Red, Green, Blue };

// Pixels clearly of one pure hue: that channel high, the other two low. Thin
// anti-aliased lines in a JPEG keep their hue even where they lose depth.
int CountPixelsOfHue(const DecodedImage& image, Hue hue);

}  // namespace graphics_test
