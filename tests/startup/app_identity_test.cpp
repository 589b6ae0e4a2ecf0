/*
 * Checks that an application's title and its help file's path both follow the executable's file
 * name. The table feeds path strings straight to AppTitleFromExePath and HelpFilePathFromExePath,
 * with no file behind them. The StartedExecutable tests then place the probe program under a new
 * name, start it with StartProbe and compare the title and help file it reports, so the file must
 * be in place before the start.
 */
#include "app_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "case_name.h"
#include "started_probe.h"

namespace {

namespace fs = std::filesystem;

struct IdentityCase {
  const char* name;
  const char* exePath;
  const char* title;
  const char* helpFile;
};

// The last dot of the file name ends the stem, unless it is the name's first character:
// calc.v2.bin gives calc.v2, while .calc stays whole. Linux appends " (deleted)" to the path of a
// running executable whose file is gone, so that ending goes before the extension does.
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

TEST_F(StartedExecutable, ACopyIsARename) {
  fs::copy_file(probe, dir / "calc.bin");
  const Started started = StartProbe(dir / "calc.bin");
  EXPECT_EQ("calc", started.title);
  EXPECT_EQ((real() / "calc.HLP").u8string(), started.helpFile);
}

// A hard link is a second name for the same file with no target to resolve, so the name it was
// started by counts, not "original".
TEST_F(StartedExecutable, AHardLinkIsARename) {
  fs::copy_file(probe, dir / "original");
  fs::create_hard_link(dir / "original", dir / "calc.v2.bin");
  const Started started = StartProbe(dir / "calc.v2.bin");
  EXPECT_EQ("calc.v2", started.title);
  EXPECT_EQ((real() / "calc.v2.HLP").u8string(), started.helpFile);
}

TEST_F(StartedExecutable, AnyCharacterOfThePathNamesTheApplication) {
  // A user's folder and a file name in Chinese, with spaces.
  const fs::path folder = dir / fs::u8path("张三 的 程序");
  // The folder and file names go through u8path and come back through u8string, so the comparison
  // is in UTF-8 whatever the system's own path encoding.
  fs::create_directory(folder);
  fs::copy_file(probe, folder / fs::u8path("计算 器 v2.bin"));
  const Started started = StartProbe(folder / fs::u8path("计算 器 v2.bin"));
  EXPECT_EQ("计算 器 v2", started.title);
  EXPECT_EQ((real() / fs::u8path("张三 的 程序") / fs::u8path("计算 器 v2.HLP")).u8string(),
            started.helpFile);
}

}  // namespace
