/*
 * Checks the image writers and the atomic file replacement under them. It tests the exact BMP
 * layout, that pixels from a drawing surface encode the same as an Image, and that a write
 * replaces the target with no temporary left. Failed writes, whether from a bad path, bad pixels
 * or a read-only directory, must raise ImageWriteError and keep the old file. A SIGINT or SIGTERM
 * during a write must remove the temporary and still end the process by that signal. A JPEG must
 * decode back at size with its colours.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "atomic_file.h"
#include "image.h"
#include "image_files.h"

using chartrender::Image;
using chartrender::ImageWriteError;
using testimages::TempDir;

namespace {

// A 5 x 3 image (rows need padding) whose every pixel differs.
Image SmallImage() {
  // A row of 5 pixels is 15 bytes and needs one padding byte. Red is 10x+1, green is 100+y and
  // blue is 200+x+y, so no two pixels are alike.
  Image image{5, 3, {}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      image.rgb.push_back(static_cast<std::uint8_t>(10 * x + 1));
      image.rgb.push_back(static_cast<std::uint8_t>(100 + y));
      image.rgb.push_back(static_cast<std::uint8_t>(200 + x + y));
    }
  }
  return image;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string ReadText(const std::string& path) {
  const auto bytes = testimages::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST(BmpWriter, HeaderAndPaddedBottomUpRows) {
  TempDir dir;
  const std::string path = dir.path() + "/small.bmp";
  chartrender::WriteBmpFile(path, SmallImage());
  const auto b = testimages::ReadBytes(path);

  const std::size_t row_bytes = 16;  // 5 * 3 = 15, padded to 16
  ASSERT_EQ(b.size(), 54 + row_bytes * 3);
  auto u32 = [&](std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24; };
  auto u16 = [&](std::size_t at) { return b[at] | b[at + 1] << 8; };
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  // The file size field is 54 + 16 * 3 = 102.
  EXPECT_EQ(u32(2), b.size());
  EXPECT_EQ(u32(10), 54u);  // pixel data offset
  EXPECT_EQ(u32(14), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(u32(18), 5u);
  EXPECT_EQ(u32(22), 3u);  // positive height: bottom-up
  EXPECT_EQ(u16(26), 1);
  EXPECT_EQ(u16(28), 24);
  EXPECT_EQ(u32(30), 0u);  // uncompressed
  // The image size field counts padded rows: 16 * 3 = 48.
  EXPECT_EQ(u32(34), row_bytes * 3);

  // First stored row is the image's bottom row (y = 2), pixels in B, G, R order.
  EXPECT_EQ(b[54], 200 + 0 + 2);
  EXPECT_EQ(b[55], 102);
  EXPECT_EQ(b[56], 1);
  EXPECT_EQ(b[54 + 15], 0);  // padding byte
  // Last row is the top row (y = 0); its last pixel x = 4.
  const std::size_t top = 54 + 2 * row_bytes;
  // Pixel (4, 0) has blue 204, green 100 and red 10 * 4 + 1 = 41.
  EXPECT_EQ(b[top + 12], 204);
  EXPECT_EQ(b[top + 13], 100);
  EXPECT_EQ(b[top + 14], 41);

  const Image back = testimages::ReadBmp(path);
  EXPECT_EQ(back.rgb, SmallImage().rgb);
}

TEST(BmpWriter, DrawnPixelsEncodeLikeTheImageOfThem) {
  // The same 5 x 3 pixels as 0x00RRGGBB words in rows of 8 words, as a
  // drawing surface holds them; the unused words must not show.
  const Image image = SmallImage();
  // Each row holds 8 words, of which only the first 5 are pixels. The rest keep a filler value
  // that must not reach the output.
  std::vector<std::uint32_t> words(8 * 3, 0xDEADBEEF);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const std::uint8_t* p = &image.rgb[(y * 5 + x) * 3];
      // The top byte is set to show that it is ignored, since the encoding must equal the Image's.
      words[y * 8 + x] = 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
    }
  }
  // The row stride is 8 * 4 bytes, with width 5 and height 3.
  const chartrender::XrgbPixels pixels{reinterpret_cast<const unsigned char*>(words.data()), 8 * 4, 5, 3};
  EXPECT_EQ(chartrender::EncodeBmp(pixels), chartrender::EncodeBmp(image));
}

TEST(ImageFiles, ReplaceAnExistingFileWithoutLeavingATemporary) {
  TempDir dir;
  const std::string path = dir.path() + "/chart.bmp";
  WriteText(path, "old");
  chartrender::WriteBmpFile(path, SmallImage());
  EXPECT_EQ(testimages::ReadBmp(path).width, 5);
  // Only the target remains, so the temporary has been renamed or removed.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"chart.bmp"});
}

TEST(ImageFiles, FailedWritesRaiseAndKeepWhatWasThere) {
  TempDir dir;
  const std::string old_file = dir.path() + "/old.bmp";
  WriteText(old_file, "earlier bitmap");
  std::filesystem::create_directory(dir.path() + "/a_directory");

  struct Case {
    std::string path;
    Image image;
  };
  // The cases are a missing directory, a directory as target, an empty image, and a 2 x 2 image
  // with only 3 bytes of pixels.
  const std::vector<Case> cases = {
      {dir.path() + "/missing/chart.bmp", SmallImage()},  // directory does not exist
      {dir.path() + "/a_directory", SmallImage()},        // target is a directory
      {old_file, Image{}},                                // nothing to write
      {old_file, Image{2, 2, {1, 2, 3}}},                 // wrong pixel count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_THROW(chartrender::WriteBmpFile(c.path, c.image), ImageWriteError);
    // The JPEG writer must refuse the same cases, here at quality 90.
    EXPECT_THROW(chartrender::WriteJpegFile(c.path, c.image, 90), ImageWriteError);
  }
  EXPECT_EQ(ReadText(old_file), "earlier bitmap");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/a_directory"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "/a_directory"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a_directory", "old.bmp"}));
}

TEST(ImageFiles, FailureInAReadOnlyDirectoryKeepsTheOldFile) {
  // Root ignores directory permission bits, so the write would not fail.
  if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  TempDir dir;
  const std::string path = dir.path() + "/chart.bmp";
  WriteText(path, "earlier bitmap");
  // A read-only directory makes creating the temporary fail. Write permission is restored before
  // the checks so that TempDir can remove the directory.
  chmod(dir.path().c_str(), 0555);
  EXPECT_THROW(chartrender::WriteBmpFile(path, SmallImage()), ImageWriteError);
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(ReadText(path), "earlier bitmap");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"chart.bmp"});
}

TEST(ImageFiles, SignalDuringTheWriteRemovesTheTemporaryAndEndsTheProgram) {
  // The temporary file appearing is the moment to send the signal; the
  // write of 64 MB that follows lasts far longer than the signal takes.
  const std::vector<std::uint8_t> bytes(std::size_t{64} << 20, 0x42);
  for (const int signal_number : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal_number);
    TempDir dir;
    const std::string path = dir.path() + "/chart.bmp";
    WriteText(path, "earlier bitmap");
    // The watch reports file creation in the directory. The read below blocks until the temporary
    // file appears.
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    const pid_t child = fork();
    if (child == 0) {
      chartrender::WriteFileAtomically(path, bytes);
      // Reaching _exit means the child finished normally, which WIFSIGNALED then reports as a
      // failure.
      _exit(0);  // the signal came too late
    }
    alignas(inotify_event) char events[4096];
    ASSERT_GT(read(watch, events, sizeof events), 0);
    kill(child, signal_number);
    close(watch);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must end by the signal itself, not by a normal exit.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"chart.bmp"});
    EXPECT_EQ(ReadText(path), "earlier bitmap");
  }
}

TEST(JpegWriter, DecodesAtSizeWithItsColours) {
  TempDir dir;
  // The left 32 columns are pure red and the right 32 pure blue.
  Image image{64, 32, {}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool red = x < 32;
      image.rgb.insert(image.rgb.end(), {static_cast<std::uint8_t>(red ? 255 : 0), 0,
                                         static_cast<std::uint8_t>(red ? 0 : 255)});
    }
  }
  const std::string path = dir.path() + "/figure.jpg";
  chartrender::WriteJpegFile(path, image, 90);
  const Image back = testimages::ReadJpeg(path);
  ASSERT_EQ(back.width, 64);
  ASSERT_EQ(back.height, 32);
  // Four columns on each side of the edge at x 32 are skipped, where JPEG blurs the colours. More
  // than 90% of the remaining 28 * 32 = 896 pixels per side must stay clearly red or blue.
  EXPECT_GT(testimages::CountReddish(back, 0, 0, 28, 32), 28 * 32 * 9 / 10);
  EXPECT_GT(testimages::CountBluish(back, 36, 0, 64, 32), 28 * 32 * 9 / 10);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"figure.jpg"});
}
