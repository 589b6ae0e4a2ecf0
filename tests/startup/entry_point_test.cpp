// The entry point as a whole, in programs built on it: the application's
// identity from the file actually run, Qt's options ignored, and the failed
// starts (no main window, no window system) ending with one line and 255.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "case_name.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Every option Qt would honour had it seen the command line.
const std::vector<std::string> kQtOptions = {"-stylesheet", "red.qss", "--help",   "-reverse",
                                             "-platform",   "minimal", "--version"};

std::map<std::string, std::string> Lines(const std::string& output) {
  std::map<std::string, std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = output.substr(start, end - start);
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) lines[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return lines;
}

// Sets a variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (hadOld_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  bool hadOld_ = false;
  std::string old_;
};

enum class Made { Copy, HardLink, SymbolicLink };

struct NameCase {
  const char* name;
  const char* fileName;  // what the program is started as
  Made made;
  const char* title;     // the title its message boxes carry
  const char* helpFile;  // beside the file actually run
};

// ctest lists each row by its name rather than by its bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.name;
}

const NameCase kNameCases[] = {
    {"CopyCalcBin", "calc.bin", Made::Copy, "calc", "calc.HLP"},
    {"CopyCalcV2Bin", "calc.v2.bin", Made::Copy, "calc.v2", "calc.v2.HLP"},
    {"HardLinkIsARename", "calc.bin", Made::HardLink, "calc", "calc.HLP"},
    {"SymbolicLinkIsNotARename", "other.bin", Made::SymbolicLink, "Torvane", "Torvane.HLP"},
};

class EntryPointNames : public testing::TestWithParam<NameCase> {
 protected:
  ScratchDir dir;
  ScopedVariable platform{"QT_QPA_PLATFORM", "offscreen"};
};

TEST_P(EntryPointNames, TitleAndHelpFileFollowTheFileRunAndOptionsChangeNothing) {
  const NameCase& c = GetParam();
  const fs::path started = dir / c.fileName;
  fs::path real = started;
  switch (c.made) {
    case Made::Copy:
      fs::copy_file(TORVANE_ENTRY_PROBE, started);
      break;
    case Made::HardLink:
      fs::copy_file(TORVANE_ENTRY_PROBE, dir / "original");
      fs::create_hard_link(dir / "original", started);
      break;
    case Made::SymbolicLink:
      real = dir / "Torvane";
      fs::copy_file(TORVANE_ENTRY_PROBE, real);
      fs::create_symlink(real, started);
      break;
  }
  std::vector<std::string> arguments{started.string()};
  arguments.insert(arguments.end(), kQtOptions.begin(), kQtOptions.end());
  const ProgramRun run = RunProgram(started.string(), arguments);

  ASSERT_TRUE(run.exited);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.errors);
  const auto lines = Lines(run.output);
  EXPECT_EQ(c.title, lines.at("title"));
  EXPECT_EQ((fs::canonical(dir.path()) / c.helpFile).string(), lines.at("help"));
  EXPECT_EQ("1", lines.at("arguments"));
  EXPECT_EQ("Torvane", lines.at("applicationName"));
  // Whatever the file is called: the desktop entry's ID, the Wayland app id.
  EXPECT_EQ("io.github.torvane.Torvane", lines.at("desktopFileName"));
  EXPECT_EQ("offscreen", lines.at("platform"));
  EXPECT_EQ("", lines.at("styleSheet"));
  EXPECT_EQ("ltr", lines.at("layout"));
}

INSTANTIATE_TEST_SUITE_P(StartedAs, EntryPointNames, testing::ValuesIn(kNameCases), CaseName());

TEST(EntryPointFailedStart, MainWindowThatCannotBeCreated) {
  ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
  const ProgramRun run = RunProgram(TORVANE_NO_WINDOW_PROBE, {TORVANE_NO_WINDOW_PROBE});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(255, run.status);
  EXPECT_EQ("no_window_probe: cannot create the main window\n", run.errors);
  // The application lets go of the dialog that never had a window.
  EXPECT_EQ("result=-1\nmainWnd=cleared\n", run.output);
}

TEST(EntryPointFailedStart, WindowSystemThatCannotStart) {
  // Qt warns about the plugin, then raises a fatal message.
  ScopedVariable platform("QT_QPA_PLATFORM", "no-such-platform");
  const ProgramRun run = RunProgram(TORVANE_ENTRY_PROBE, {TORVANE_ENTRY_PROBE});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(255, run.status);
  EXPECT_EQ("entry_probe: cannot initialise the window system\n", run.errors);
  EXPECT_EQ("", run.output);
}

}  // namespace
