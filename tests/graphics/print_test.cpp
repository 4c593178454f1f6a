/*
 * Tests PrintFigure, which writes a figure to an image file from print-style arguments such as
 * -djpeg and a path. The fixture builds one figure with a red and a green series, legend, grid,
 * labels and title, inside a temporary directory per test. Each test prints the figure and then
 * either decodes the JPEG to check its size and colours or checks that GraphicsError was raised.
 * The sorted directory listing shows whether any stray or temporary file was left behind.
 */
#include "print_figure.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics_error.h"
#include "image_files.h"

namespace {

namespace fs = std::filesystem;
using graphics::GraphicsError;
using graphics::PrintFigure;

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and tests apart; removing first clears
    // anything left by an earlier run.
    dir_ = fs::temp_directory_path() / ("graphics_print_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Hold is set before plotting so the second Plot adds the green series beside the red one,
    // which the colour counts rely on.
    figure_.SetHold(true);
    figure_.Plot({120, 121, 122}, {0, 30, 10}, graphics::ParseLineSpec("-+r "));
    figure_.Plot({120, 121, 122}, {20, 5, 40}, graphics::ParseLineSpec("-og "));
    figure_.SetLegend({"2", "3"});
    figure_.ToggleGrid();
    figure_.SetXLabel("DOY");
    figure_.SetYLabel("Gap(s)");
    figure_.SetTitle("Gaps in MSGs - Doy  120  121  122");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Sorted so comparisons do not depend on the order in which the directory iterator yields
  // entries.
  std::vector<std::string> DirectoryEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string ContentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
  graphics::Figure figure_{1};
};

TEST_F(PrintTest, WritesAJpegAtPrintSizeShowingTheSeriesColours) {
  const std::string path = PathOf("Gaps form 120 to 122.jpg");
  PrintFigure(figure_, {"-djpeg", path});
  const auto image = testimages::ReadJpeg(path);
  EXPECT_EQ(image.width, 1200);
  EXPECT_EQ(image.height, 900);
  EXPECT_GT(testimages::CountPixelsOfHue(image, testimages::Hue::Red), 200);    // red series
  EXPECT_GT(testimages::CountPixelsOfHue(image, testimages::Hue::Green), 200);  // green series
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"Gaps form 120 to 122.jpg"}));

  // The count tells the colours apart: a black series shows neither.
  graphics::Figure black(2);
  // Black pixels have every channel below 150, so a black series adds to neither count.
  black.Plot({1, 2, 3}, {3, 1, 2}, graphics::ParseLineSpec("-ok"));
  PrintFigure(black, {"-djpeg", path});
  const auto plain = testimages::ReadJpeg(path);
  EXPECT_LT(testimages::CountPixelsOfHue(plain, testimages::Hue::Red), 20);
  EXPECT_LT(testimages::CountPixelsOfHue(plain, testimages::Hue::Green), 20);
}

TEST_F(PrintTest, ReplacesAnEarlierFile) {
  const std::string path = PathOf("chart.jpg");
  std::ofstream(path) << "old";
  PrintFigure(figure_, {"-djpeg", path});
  EXPECT_EQ(testimages::ReadJpeg(path).width, 1200);
}

TEST_F(PrintTest, BadArgumentsRaiseAndWriteNothing) {
  const std::string path = PathOf("chart.jpg");
  // An unsupported device, a missing path, a missing device, an extra option, and a second path.
  const std::vector<std::vector<std::string>> cases = {
      {"-dpng", path}, {"-djpeg"}, {path}, {"-r300", "-djpeg", path}, {"-djpeg", path, path + "2"},
  };
  for (const auto& arguments : cases) {
    EXPECT_THROW(PrintFigure(figure_, arguments), GraphicsError);
  }
  EXPECT_TRUE(DirectoryEntries().empty());
}

TEST_F(PrintTest, FailedWriteKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
  const std::string path = PathOf("chart.jpg");
  const std::string earlier(4096, 'e');
  std::ofstream(path, std::ios::binary) << earlier;

  // A file-size limit makes every write past 1000 bytes fail, even for root.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // With a limit of 1000 bytes the JPEG write fails partway, yet the earlier 4096-byte file must
  // come through unchanged.
  limited.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  bool raised = false;
  try {
    PrintFigure(figure_, {"-djpeg", path});
  } catch (const GraphicsError&) {
    raised = true;
  }
  // The limit and the signal disposition are restored before any check, so the file reads below
  // and later tests run without them.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, SIG_DFL);

  EXPECT_TRUE(raised);
  EXPECT_EQ(ContentOf(path), earlier);
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"chart.jpg"}));
}

TEST_F(PrintTest, UnwritableTargetRaisesAndLeavesNoTemporaryFile) {
  const std::string path = PathOf("taken");
  // A non-empty directory sits at the target path; the second call names a file under a directory
  // that does not exist.
  fs::create_directories(path + "/inside");  // a directory cannot be replaced by the image
  EXPECT_THROW(PrintFigure(figure_, {"-djpeg", path}), GraphicsError);
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"taken"}));
  EXPECT_THROW(PrintFigure(figure_, {"-djpeg", PathOf("missing/chart.jpg")}), GraphicsError);
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"taken"}));
}

}  // namespace
