// 24-bit Windows bitmap: BITMAPFILEHEADER (14 bytes), BITMAPINFOHEADER
// (40 bytes), then the rows bottom-up in B, G, R order, each padded to a
// multiple of 4 bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "atomic_file.h"
#include "image.h"

namespace chartrender {
namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

constexpr std::uint32_t kHeaderBytes = 14 + 40;

// The two headers and room for the pixel rows, whose padding stays 0.
// The rows are written in place: a chart is megabytes, and a push_back per
// byte would cost more than the drawing of some charts.
std::vector<std::uint8_t> StartBmp(int width, int height, std::uint32_t& row_bytes) {
  row_bytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t pixel_bytes = row_bytes * static_cast<std::uint32_t>(height);
  constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dpi

  std::vector<std::uint8_t> out;
  out.reserve(kHeaderBytes + pixel_bytes);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, kHeaderBytes + pixel_bytes);
  PutU32(out, 0);  // reserved
  PutU32(out, kHeaderBytes);
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
  PutU16(out, 1);                                   // planes
  PutU16(out, 24);                                  // bits per pixel
  PutU32(out, 0);                                   // BI_RGB
  PutU32(out, pixel_bytes);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, 0);  // colours used
  PutU32(out, 0);  // important colours
  out.resize(kHeaderBytes + pixel_bytes, 0);
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    throw ImageWriteError("cannot encode bitmap: image has no pixels or a wrong pixel count");
  }
  std::uint32_t row_bytes = 0;
  std::vector<std::uint8_t> out = StartBmp(image.width, image.height, row_bytes);
  std::uint8_t* row_out = out.data() + kHeaderBytes;
  for (int y = image.height - 1; y >= 0; --y, row_out += row_bytes) {
    const std::uint8_t* p = image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3;
    std::uint8_t* q = row_out;
    for (int x = 0; x < image.width; ++x, p += 3, q += 3) {
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp(const XrgbPixels& pixels) {
  if (pixels.data == nullptr || pixels.width <= 0 || pixels.height <= 0 || pixels.stride < pixels.width * 4) {
    throw ImageWriteError("cannot encode bitmap: image has no pixels or a wrong row length");
  }
  std::uint32_t row_bytes = 0;
  std::vector<std::uint8_t> out = StartBmp(pixels.width, pixels.height, row_bytes);
  const int height = pixels.height;
  for (int y = 0; y < height; ++y) {
    const auto* p =
        reinterpret_cast<const std::uint32_t*>(pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.stride);
    std::uint8_t* q = out.data() + kHeaderBytes + static_cast<std::size_t>(height - 1 - y) * row_bytes;
    for (int x = 0; x < pixels.width; ++x, q += 3) {
      q[0] = static_cast<std::uint8_t>(p[x]);
      q[1] = static_cast<std::uint8_t>(p[x] >> 8);
      q[2] = static_cast<std::uint8_t>(p[x] >> 16);
    }
  }
  return out;
}

void WriteBmpFile(const std::string& path, const Image& image) {
  WriteFileAtomically(path, EncodeBmp(image));
}

}  // namespace chartrender
