// Runs the test driver without a display: the figure is still drawn and
// printed, no window opens, the wait returns at once, one warning line goes
// to standard error and nothing to standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ContentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the driver with the environment minus every display variable.
int RunWithoutDisplay(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err) {
  std::vector<std::string> env_texts;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) == 0 || std::strncmp(*e, "WAYLAND_DISPLAY=", 16) == 0) continue;
    env_texts.emplace_back(*e);
  }
  std::vector<char*> env;
  for (auto& text : env_texts) env.push_back(text.data());
  env.push_back(nullptr);

  std::vector<std::string> argument_texts{GRAPHICS_TEST_DRIVER};
  argument_texts.insert(argument_texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& text : argument_texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(OffScreen, FigureIsPrintedNoWindowWaitReturnsOneWarningLine) {
  const fs::path dir = fs::temp_directory_path() / ("graphics_offscreen_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path jpeg = dir / "figure.jpg";
  const fs::path args = dir / "args.txt";

  // "--name=..." is one of GTK's own options; GTK never sees it, so it stays.
  const int status =
      RunWithoutDisplay({"--name=gapplot", "--print", jpeg.string(), "--args-out", args.string(), "kept"},
                        dir / "out", dir / "err");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ContentOf(dir / "out"), "");
  const std::string err = ContentOf(dir / "err");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("Warning: ", 0), 0u) << err;
  EXPECT_EQ(ContentOf(args),
            "--name=gapplot\n--print\n" + jpeg.string() + "\n--args-out\n" + args.string() + "\nkept\n");

  const auto image = testimages::ReadJpeg(jpeg.string());
  EXPECT_EQ(image.width, 1200);
  EXPECT_EQ(image.height, 900);
  EXPECT_GT(testimages::CountPixelsOfHue(image, testimages::Hue::Red), 200);
  EXPECT_GT(testimages::CountPixelsOfHue(image, testimages::Hue::Green), 200);
  fs::remove_all(dir);
}

}  // namespace
