// Windows paths: either slash ends a directory, a drive or a server share
// leads, and the name's own extension alone is replaced.
#include <gtest/gtest.h>

#include <ostream>

#include "app_identity.h"
#include "case_name.h"

namespace {

struct WindowsPathCase {
  const char* name;
  const char* exePath;
  const char* title;
  const char* helpFile;
};

// ctest lists each row by its name rather than by its bytes.
void PrintTo(const WindowsPathCase& c, std::ostream* out) {
  *out << c.name;
}

const WindowsPathCase kWindowsPaths[] = {
    {"Installed", "C:\\Program Files\\Torvane\\Torvane.EXE", "Torvane",
     "C:\\Program Files\\Torvane\\Torvane.HLP"},
    {"ChineseUserWithSpaces", "C:\\Users\\张三\\My Apps\\计算 器.exe", "计算 器",
     "C:\\Users\\张三\\My Apps\\计算 器.HLP"},
    {"ForwardSlashToo", "C:/tools\\x.y/calc.v2.exe", "calc.v2", "C:/tools\\x.y/calc.v2.HLP"},
    {"ServerShare", "\\\\server\\share\\calc.exe", "calc", "\\\\server\\share\\calc.HLP"},
    {"LongPathPrefix", "\\\\?\\C:\\a.b\\Torvane", "Torvane", "\\\\?\\C:\\a.b\\Torvane.HLP"},
};

class WindowsIdentity : public testing::TestWithParam<WindowsPathCase> {};

TEST_P(WindowsIdentity, TitleAndHelpFileFollowTheFileName) {
  const WindowsPathCase& c = GetParam();
  EXPECT_EQ(c.title, AppTitleFromExePath(c.exePath));
  EXPECT_EQ(c.helpFile, HelpFilePathFromExePath(c.exePath));
}

INSTANTIATE_TEST_SUITE_P(ExePaths, WindowsIdentity, testing::ValuesIn(kWindowsPaths), CaseName());

}  // namespace
