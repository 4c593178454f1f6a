// Reading back the images the writers produce, for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace testimages {

std::vector<std::uint8_t> ReadBytes(const std::string& path);

// A 24-bit bottom-up BMP as written by WriteBmpFile; fails the test otherwise.
chartrender::Image ReadBmp(const std::string& path);

// Raises std::runtime_error when the file is missing or no valid JPEG.
chartrender::Image ReadJpeg(const std::string& path);

enum class Hue { Red, Green, Blue };

// Pixels clearly of one pure hue: that channel high, the other two low. Thin
// anti-aliased lines in a JPEG keep their hue even where they lose depth.
int CountPixelsOfHue(const chartrender::Image& image, Hue hue);

// Pixels of the image that are clearly of one colour.
int CountReddish(const chartrender::Image& image, int x0, int y0, int x1, int y1);
int CountBluish(const chartrender::Image& image, int x0, int y0, int x1, int y1);

// A directory of its own under the system's temporary directory, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::vector<std::string> Entries() const;  // names in the directory

 private:
  std::string path_;
};

}  // namespace testimages
