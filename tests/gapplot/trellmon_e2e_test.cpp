// trellmon run as a program: exit status and exact standard output, without
// a display. A stand-in "dremkastor.exe" on PATH leaves a marker file when it
// is started.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "numeric.h"
#include "run_program.h"
#include "trellmon_frame.h"

namespace fs = std::filesystem;

namespace {

class TrellmonProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("trellmon_e2e_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "bin");
        fs::path standIn = dir_ / "bin" / "dremkastor.exe";
        std::ofstream(standIn) << "#!/bin/sh\ntouch started.marker\n";
        fs::permissions(standIn, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir_); }

    ProgramRun Run(const std::vector<std::string>& args, const std::string& program = TRELLMON_PATH) {
        // No DISPLAY: the graphics run-time works off screen.
        return RunProgram(program, args, dir_, {"PATH=" + (dir_ / "bin").string() + ":/usr/bin:/bin"});
    }
    bool CommandStarted() const { return fs::exists(dir_ / "started.marker"); }

    fs::path dir_;
};

// The report the run-time writes for an error raised with message.
std::string ReportFor(const std::string& message) {
    try {
        mwCppErrorHandler(message.c_str(), true);
    } catch (const mwException& error) {
        return "Exception!  File: " + error.File() + ", Line: " + std::to_string(error.Line()) + "\n    " +
               message + "\n";
    }
    return "";
}

}  // namespace

TEST_F(TrellmonProgram, WithoutArgumentsEndsWithStatusZeroAndPrintsNothing) {
    ProgramRun run = Run({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), run.err.empty() ? 0 : 1) << run.err;
}

TEST_F(TrellmonProgram, AnyArgumentGivesTheTwoReportLinesAndStatusOne) {
    const std::string expected = ReportFor(TrellmonInputsMessage);
    ASSERT_FALSE(expected.empty());
    const std::vector<std::vector<std::string>> cases = {{"x"}, {"one", "two", "three"}, {""}, {"--", "-h"}};
    for (const auto& args : cases) {
        ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 1) << args.size();
        EXPECT_EQ(run.out, expected);
        EXPECT_FALSE(CommandStarted());
    }
}

TEST_F(TrellmonProgram, RunTimeStartsOnceAndStopsOnceAroundTheWholeRun) {
    const std::string report = ReportFor(TrellmonInputsMessage);
    struct Case { std::vector<std::string> args; std::string report; int status; };
    const Case cases[] = {{{}, "", 0}, {{"arg"}, report, 1}};
    for (const Case& c : cases) {
        ProgramRun run = Run(c.args, LIFECYCLE_PROBE_PATH);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "main: initialised 1 terminated 0 references 2\n" + c.report +
                               "after run: initialised 1 terminated 0 status " + std::to_string(c.status) + "\n"
                               "before static start-up: initialised 0 terminated 0\n"
                               "after static shut-down: initialised 1 terminated 1 references 0 "
                               "release counts 111111111111111111 live arrays 0\n");
    }
}
