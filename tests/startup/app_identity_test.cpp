/*
 * Checks how a program's title and help file path follow from the path of its executable, first as
 * string rules and then in real processes. The table cases hand fixed paths to the two functions.
 * The started cases place a probe program in a scratch directory as a copy or link, run it under
 * that name and compare the two lines it prints, so there the path comes from the kernel.
 */
#include "app_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "case_name.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct IdentityCase {
  const char* name;
  const char* exePath;
  const char* title;
  const char* helpFile;
};

const IdentityCase kIdentityCases[] = {
    {"InstalledName", "/usr/bin/Torvane", "Torvane", "/usr/bin/Torvane.HLP"},
    {"OriginalWindowsName", "/opt/Torvane.EXE", "Torvane", "/opt/Torvane.HLP"},
    {"RenamedWithExtension", "/a/calc.bin", "calc", "/a/calc.HLP"},
    {"OnlyTheLastDotEndsTheStem", "/a/calc.v2.bin", "calc.v2", "/a/calc.v2.HLP"},
    {"DotInDirectoryIsNotAnExtension", "/opt/x.y/Torvane", "Torvane", "/opt/x.y/Torvane.HLP"},
    {"TrailingDotIsAnEmptyExtension", "/a/calc.", "calc", "/a/calc.HLP"},
    {"HiddenNameKeepsItsDot", "/a/.calc", ".calc", "/a/.calc.HLP"},
    {"HiddenNameWithExtension", "/a/.calc.bin", ".calc", "/a/.calc.HLP"},
    {"ReplacedWhileRunning", "/usr/bin/Torvane (deleted)", "Torvane", "/usr/bin/Torvane.HLP"},
    {"ReplacedWithExtension", "/a/calc.bin (deleted)", "calc", "/a/calc.HLP"},
    {"DeletedMarkerOnlyAtTheEnd", "/a/x (deleted).bin", "x (deleted)", "/a/x (deleted).HLP"},
    {"SpacesAndShellCharacters", "/a b/$(x);y.bin", "$(x);y", "/a b/$(x);y.HLP"},
    {"NoDirectory", "calc.bin", "calc", "calc.HLP"},
    {"ChineseName", "/opt/计算器.bin", "计算器", "/opt/计算器.HLP"},
};

class Identity : public testing::TestWithParam<IdentityCase> {};

TEST_P(Identity, TitleAndHelpFileFollowTheFileName) {
  const IdentityCase& c = GetParam();
  EXPECT_EQ(c.title, AppTitleFromExePath(c.exePath));
  EXPECT_EQ(c.helpFile, HelpFilePathFromExePath(c.exePath));
}

INSTANTIATE_TEST_SUITE_P(ExePaths, Identity, testing::ValuesIn(kIdentityCases), CaseName());

// The probe prints the title and help file that its own /proc/self/exe gives.
struct Started {
  std::string title;
  std::string helpFile;
};

// The path is also argument zero, because the probe unlinks argv[0] when given unlink-self. Output
// without a newline gives two empty strings.
Started StartProbe(const fs::path& path, const char* option = nullptr) {
  std::vector<std::string> arguments{path.string()};
  if (option != nullptr) arguments.emplace_back(option);
  const ProgramRun run = RunProgram(path.string(), arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << path;
  const std::size_t newline = run.output.find('\n');
  if (newline == std::string::npos) return {};
  // Leaves out both newlines. For "calc\n/a/calc.HLP\n" the size is 17 and the first newline is at
  // 4, so the second part has 17 - 4 - 2 = 11 characters.
  return {run.output.substr(0, newline),
          run.output.substr(newline + 1, run.output.size() - newline - 2)};
}

class StartedExecutable : public testing::Test {
 protected:
  ScratchDir dir;
  const fs::path probe = TORVANE_IDENTITY_PROBE;
  // The kernel reports the executable with symbolic links resolved, so expected paths need the
  // same form if the scratch directory is reached through a link.
  fs::path real() const { return fs::canonical(dir.path()); }
};

TEST_F(StartedExecutable, ACopyIsARename) {
  fs::copy_file(probe, dir / "calc.bin");
  const Started started = StartProbe(dir / "calc.bin");
  EXPECT_EQ("calc", started.title);
  EXPECT_EQ((real() / "calc.HLP").string(), started.helpFile);
}

TEST_F(StartedExecutable, AHardLinkIsARename) {
  fs::copy_file(probe, dir / "original");
  fs::create_hard_link(dir / "original", dir / "calc.v2.bin");
  const Started started = StartProbe(dir / "calc.v2.bin");
  EXPECT_EQ("calc.v2", started.title);
  EXPECT_EQ((real() / "calc.v2.HLP").string(), started.helpFile);
}

TEST_F(StartedExecutable, ASymbolicLinkIsNotARename) {
  fs::copy_file(probe, dir / "Torvane");
  fs::create_directory(dir / "links");
  fs::create_symlink(dir / "Torvane", dir / "links" / "calc.bin");
  const Started started = StartProbe(dir / "links" / "calc.bin");
  EXPECT_EQ("Torvane", started.title);
  EXPECT_EQ((real() / "Torvane.HLP").string(), started.helpFile);
}

TEST_F(StartedExecutable, AnExecutableRemovedWhileRunningKeepsItsName) {
  fs::copy_file(probe, dir / "calc.bin");
  const Started started = StartProbe(dir / "calc.bin", "unlink-self");
  // Shows that the probe's own file was gone by the time it had printed its lines.
  EXPECT_FALSE(fs::exists(dir / "calc.bin"));
  EXPECT_EQ("calc", started.title);
  EXPECT_EQ((real() / "calc.HLP").string(), started.helpFile);
}

}  // namespace
