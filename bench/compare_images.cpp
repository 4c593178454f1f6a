// compare_images: the bitmaps and JPEGs of one directory tree against those of another.
//
//   compare_images DIR_A DIR_B
//
// For every .bmp and .jpg under DIR_A, the file of the same relative path under DIR_B: the
// pixels that differ and the largest difference of one channel (JPEGs decoded). Exit
// status 0 when every image has its counterpart with the same pixels, 1 otherwise.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "image_files.h"

namespace fs = std::filesystem;

namespace {

chartrender::Image Read(const fs::path& path) {
  return path.extension() == ".bmp" ? testimages::ReadBmp(path) : testimages::ReadJpeg(path);
}

// Prints one line for the pair; true when their pixels are the same.
bool Compare(const fs::path& a, const fs::path& b, const fs::path& name) {
  if (!fs::exists(b)) {
    std::printf("%-40s only in the first tree\n", name.c_str());
    return false;
  }
  const chartrender::Image x = Read(a), y = Read(b);
  if (x.width != y.width || x.height != y.height) {
    std::printf("%-40s sizes differ: %d x %d against %d x %d\n", name.c_str(), x.width, x.height, y.width,
                y.height);
    return false;
  }
  long differing = 0;
  int largest = 0;
  for (std::size_t i = 0; i < x.rgb.size(); i += 3) {
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(x.rgb[i + c] - y.rgb[i + c]));
    differing += most != 0;
    largest = std::max(largest, most);
  }
  std::printf("%-40s %s", name.c_str(), differing == 0 ? "same pixels\n" : "");
  if (differing != 0) std::printf("%ld pixels differ, by up to %d levels\n", differing, largest);
  return differing == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: compare_images DIR_A DIR_B\n");
    return 2;
  }
  const fs::path first = argv[1], second = argv[2];
  bool same = true;
  int images = 0;
  for (const auto& entry : fs::recursive_directory_iterator(first)) {
    const fs::path extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".bmp" && extension != ".jpg")) continue;
    const fs::path name = fs::relative(entry.path(), first);
    same &= Compare(entry.path(), second / name, name);
    ++images;
  }
  std::printf("%d images compared: %s\n", images, same ? "all pixels the same" : "SOME DIFFER");
  return same ? 0 : 1;
}
