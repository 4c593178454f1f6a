/*
 * Reads back the files the writers produce so tests can inspect pixels. ReadBmp parses a 24-bit
 * bottom-up BMP into top-down RGB rows. ReadJpeg decodes through libjpeg, replacing its
 * exit-on-error handler with a longjmp that becomes an exception. The counters test pixels against
 * colour thresholds, over the whole image or within a clamped rectangle. TempDir gives each test
 * its own directory and removes it afterwards.
 */
#include "image_files.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace testimages {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields no bytes, which ReadBmp then reports as not a bitmap.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The value is little-endian. The top byte is widened before the shift of 24, because a byte of
  // 128 or more promoted to int would otherwise overflow.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
}  // namespace

chartrender::Image ReadBmp(const std::string& path) {
  const std::vector<std::uint8_t> b = ReadBytes(path);
  chartrender::Image image;
  // 54 bytes is the 14-byte file header plus the 40-byte info header. Bit depth and compression
  // are not checked.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    ADD_FAILURE() << path << " is not a bitmap";
    return image;
  }
  image.width = static_cast<int>(U32(b, 18));
  image.height = static_cast<int>(U32(b, 22));
  // Stored rows are padded to a multiple of 4 bytes. For example, width 5 gives 15 bytes, padded
  // to 16.
  const std::size_t row_bytes = (static_cast<std::size_t>(image.width) * 3 + 3) & ~std::size_t{3};
  if (b.size() < 54 + row_bytes * image.height) {
    ADD_FAILURE() << path << " is too short";
    return image;
  }
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    // Rows are stored bottom-up, so image row y comes from stored row height-1-y.
    const std::uint8_t* row = b.data() + 54 + row_bytes * (image.height - 1 - y);
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* out = image.rgb.data() + (static_cast<std::size_t>(y) * image.width + x) * 3;
      // Stored pixels are in B, G, R order and are swapped into R, G, B.
      out[0] = row[x * 3 + 2];
      out[1] = row[x * 3 + 1];
      out[2] = row[x * 3];
    }
  }
  return image;
}

namespace {

struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg's standard error_exit ends the process. This handler instead jumps back to the setjmp in
// ReadJpeg, which works because JpegErrorManager begins with the jpeg_error_mgr that info->err
// points to.
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1); }

}  // namespace

chartrender::Image ReadJpeg(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot open " + path);
  jpeg_decompress_struct info{};
  JpegErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  chartrender::Image image;
  // setjmp returns nonzero only after OnJpegError's longjmp. The decoder is then released before
  // throwing.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error("not a valid JPEG: " + path);
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file.get());
  jpeg_read_header(&info, TRUE);
  // Asking for RGB output makes every scanline 3 bytes per pixel, matching image.rgb.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  while (info.output_scanline < info.output_height) {
    // Each scanline is decoded straight into its row, indexed by the decoder's current
    // output_scanline.
    JSAMPROW row = image.rgb.data() + static_cast<std::size_t>(info.output_scanline) * image.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

int CountPixelsOfHue(const chartrender::Image& image, Hue hue) {
  // This gives the index of the wanted channel within an RGB triple.
  const std::size_t channel = hue == Hue::Red ? 0 : hue == Hue::Green ? 1 : 2;
  int count = 0;
  // The loop stops before a trailing partial triple.
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    // A pixel matches when the chosen channel is at least 150 and the other two are at most 110.
    bool match = image.rgb[i + channel] >= 150;
    for (std::size_t other = 0; other < 3; ++other) {
      if (other != channel && image.rgb[i + other] > 110) match = false;
    }
    if (match) ++count;
  }
  return count;
}

namespace {
template <class Test>
int CountPixels(const chartrender::Image& image, int x0, int y0, int x1, int y1, Test test) {
  int count = 0;
  // The region is the half-open [x0, x1) x [y0, y1), clipped to the image, so out-of-range bounds
  // count nothing extra.
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
      const std::uint8_t* p = image.rgb.data() + (static_cast<std::size_t>(y) * image.width + x) * 3;
      if (test(p[0], p[1], p[2])) ++count;
    }
  }
  return count;
}
}  // namespace

int CountReddish(const chartrender::Image& image, int x0, int y0, int x1, int y1) {
  // These thresholds are stricter than CountPixelsOfHue's: above 180 for the colour and below 90
  // for the others.
  return CountPixels(image, x0, y0, x1, y1, [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; });
}

int CountBluish(const chartrender::Image& image, int x0, int y0, int x1, int y1) {
  return CountPixels(image, x0, y0, x1, y1, [](int r, int g, int b) { return b > 180 && r < 90 && g < 90; });
}

TempDir::TempDir() {
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's writable buffer.
  std::string pattern = (std::filesystem::temp_directory_path() / "render-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary directory";
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // The names are sorted so tests can compare them with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testimages
