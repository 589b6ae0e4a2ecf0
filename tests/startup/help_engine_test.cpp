/*
 * Runs LaunchHelp against a PATH that holds nothing but a scratch bin directory, so the only
 * xdg-open to be found there is the script a test installs. That script records its arguments in
 * argv.record and then creates done; the test waits for done and compares the record with the path
 * it passed. Failure cases expect false from LaunchHelp instead. FindOnPath and DialogHelpContext
 * are checked directly, without the fixture. PATH, PWNED and the working directory belong to the
 * whole process, so whatever changes them has to undo it before the next test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "help_commands.h"
#include "help_opener.h"
#include "os.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of its statement. The text is therefore written out
// before the permissions change, and a script is no longer open for writing when it is executed,
// which Linux would refuse.
void WriteFile(const fs::path& path, const std::string& text, fs::perms perms) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, perms);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each argument the opener was given, NUL-terminated, after their count.
std::vector<std::string> SplitRecord(const std::string& record) {
  // Only a NUL ends a field, so spaces and newlines inside an argument survive: "1\0/a b\0" gives
  // {"1", "/a b"}. Bytes after the last NUL are dropped, and an empty record gives an empty
  // vector.
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t end; (end = record.find('\0', start)) != std::string::npos; start = end + 1) {
    fields.push_back(record.substr(start, end - start));
  }
  return fields;
}

constexpr fs::perms kExecutable = fs::perms::owner_all;
constexpr fs::perms kNotExecutable = fs::perms::owner_read | fs::perms::owner_write;

// A stand-in opener recording its arguments beside itself; the shell's
// built-ins only, since PATH holds nothing else.
constexpr const char* kRecordingOpener =
    "#!/bin/sh\n"
    "here=${0%/*}\n"
    "printf '%s\\0' \"$#\" \"$@\" > \"$here/argv.record\"\n"
    ": > \"$here/done\"\n";

// Runs each test with PATH holding only a scratch bin directory.
class HelpEngine : public testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    fs::create_directory(bin());
    setenv("PATH", bin().c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  fs::path bin() const { return dir / "bin"; }
  void InstallOpener(const std::string& script, fs::perms perms = kExecutable) {
    WriteFile(bin() / "xdg-open", script, perms);
  }

  // What the opener recorded, once it has finished (a generous bound against
  // a hang, not a speed check).
  std::vector<std::string> RecordedArguments() const {
    // At most 1000 waits of 10 ms, about ten seconds. The script creates done after argv.record,
    // so seeing it means the record is complete. If it never appears and there is no record, the
    // result is empty and the caller's comparison fails.
    for (int i = 0; i < 1000 && !fs::exists(bin() / "done"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return SplitRecord(ReadFile(bin() / "argv.record"));
  }

  // Constructed before SetUp, which needs it for bin(), and removed after TearDown, when PATH no
  // longer names a directory inside it.
  ScratchDir dir;

 private:
  std::string savedPath_;
};

TEST_F(HelpEngine, OpenerGetsTheHelpFileAsItsOnlyArgument) {
  InstallOpener(kRecordingOpener);
  const fs::path help = dir / "Torvane.HLP";
  WriteFile(help, "help", kNotExecutable);
  ASSERT_TRUE(LaunchHelp(help.string()));
  EXPECT_EQ((std::vector<std::string>{"1", help.string()}), RecordedArguments());
}

struct HostileName {
  const char* name;
  const char* directory;
};

// Each would create the file $PWNED names if the path ever reached a shell.
const HostileName kHostileNames[] = {
    {"Spaces", "my help files"},
    {"CommandSubstitution", "$(: >$PWNED)"},
    {"Backquotes", "`: >$PWNED`"},
    {"Semicolon", "x; : >$PWNED"},
    {"AndAnd", "x && : >$PWNED"},
    {"Pipe", "x | : >$PWNED"},
    {"SingleQuotes", "it's '; : >$PWNED; '"},
    {"DoubleQuotes", "say \"x\"; : >\"$PWNED\""},
    {"Newline", "x\n: >$PWNED"},
    {"GlobAndBraces", "* ? [a] ${PWNED}"},
    {"LeadingDashes", "--help"},
};

class HostileHelpPath : public HelpEngine, public testing::WithParamInterface<HostileName> {};

TEST_P(HostileHelpPath, ReachesTheOpenerAsOneArgumentAndRunsNothingElse) {
  InstallOpener(kRecordingOpener);
  const fs::path marker = dir / "pwned";
  // Set before the launch so that the opener, and any shell started on the way to it, inherits the
  // variable; without it an injected command would have no marker file to create.
  setenv("PWNED", marker.c_str(), 1);
  fs::create_directory(dir / GetParam().directory);
  const fs::path help = dir / GetParam().directory / "Torvane.HLP";
  WriteFile(help, "help", kNotExecutable);
  const bool launched = LaunchHelp(help.string());
  const std::vector<std::string> recorded = RecordedArguments();
  // Unset only after the opener has finished, and before ASSERT_TRUE, which returns from the test
  // on failure and would leave the variable to later tests.
  unsetenv("PWNED");
  ASSERT_TRUE(launched);
  EXPECT_EQ((std::vector<std::string>{"1", help.string()}), recorded);
  EXPECT_FALSE(fs::exists(marker));
}

INSTANTIATE_TEST_SUITE_P(Paths, HostileHelpPath, testing::ValuesIn(kHostileNames), CaseName());

TEST_F(HelpEngine, RelativePathWithLeadingDashIsNotTakenForAnOption) {
  InstallOpener(kRecordingOpener);
  WriteFile(dir / "-x.HLP", "help", kNotExecutable);
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());
  const bool launched = LaunchHelp("-x.HLP");
  // Restored before the assertions for the same reason: a failed ASSERT_TRUE would leave the
  // process inside a directory about to be removed.
  fs::current_path(cwd);
  ASSERT_TRUE(launched);
  EXPECT_EQ((std::vector<std::string>{"1", "./-x.HLP"}), RecordedArguments());
}

// One way for a launch to fail. With a null opener nothing is installed and perms goes unused.
struct FailureCase {
  const char* name;
  const char* opener;  // nullptr: no opener on PATH
  fs::perms perms;
  bool helpFileExists;
};

// The last two rows carry execute permission but cannot be run, so a search of PATH alone would
// accept them and the failure has to come from the attempt to execute. The ELF literal is split
// because E is a hex digit and would otherwise be read as part of the \x7f escape.
const FailureCase kFailureCases[] = {
    {"HelpFileMissing", kRecordingOpener, kExecutable, false},
    {"NoOpenerOnPath", nullptr, kExecutable, true},
    {"OpenerNotExecutable", kRecordingOpener, kNotExecutable, true},
    {"OpenerCannotBeExecuted", "#!/nonexistent/interpreter\n", kExecutable, true},
    {"OpenerNotAProgram",
     "\x7f"
     "ELF garbage",
     kExecutable, true},
};

class HelpFailure : public HelpEngine, public testing::WithParamInterface<FailureCase> {};

TEST_P(HelpFailure, IsReportedAndStartsNothing) {
  const FailureCase& c = GetParam();
  if (c.opener != nullptr) InstallOpener(c.opener, c.perms);
  const fs::path help = dir / "Torvane.HLP";
  if (c.helpFileExists) WriteFile(help, "help", kNotExecutable);
  EXPECT_FALSE(LaunchHelp(help.string()));
  EXPECT_FALSE(fs::exists(bin() / "argv.record"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpFailure, testing::ValuesIn(kFailureCases), CaseName());

// A path that merely exists is not enough, even with a working opener installed.
TEST_F(HelpEngine, DirectoryNamedLikeTheHelpFileIsNoHelpFile) {
  InstallOpener(kRecordingOpener);
  fs::create_directory(dir / "Torvane.HLP");
  EXPECT_FALSE(LaunchHelp((dir / "Torvane.HLP").string()));
}

TEST_F(HelpEngine, NoChildIsLeftBehind) {
  // An opener that outlives the call: it must belong to no one of ours.
  InstallOpener("#!/bin/sh\nexec /bin/sleep 2\n");
  WriteFile(dir / "Torvane.HLP", "help", kNotExecutable);
  ASSERT_TRUE(LaunchHelp((dir / "Torvane.HLP").string()));
  // With WNOHANG, waitpid returns 0 while a child is still running and a process ID for one that
  // has ended unreaped. Only -1 with ECHILD shows that this process has no children at all, and
  // the two-second sleep keeps the opener alive during the check.
  errno = 0;
  EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG));
  EXPECT_EQ(ECHILD, errno);
}

// The tool in a lacks execute permission, the one in b is a directory, and only the one in c can
// run. An empty name finds nothing, and a name that already holds a slash is accepted with an
// empty search path.
TEST(FindOnPath, SearchesInOrderAndSkipsWhatCannotRun) {
  ScratchDir dir;
  for (const char* sub : {"a", "b", "c"}) fs::create_directory(dir / sub);
  WriteFile(dir / "a" / "tool", "", kNotExecutable);
  fs::create_directory(dir / "b" / "tool");
  WriteFile(dir / "c" / "tool", "", kExecutable);
  const std::string a = (dir / "a").string(), b = (dir / "b").string(), c = (dir / "c").string();
  EXPECT_EQ((dir / "c" / "tool").string(), FindOnPath("tool", a + ":" + b + ":" + c));
  EXPECT_EQ("", FindOnPath("tool", a + ":" + b));
  EXPECT_EQ("", FindOnPath("", c));
  EXPECT_EQ((dir / "c" / "tool").string(), FindOnPath((dir / "c" / "tool").string(), ""));
  const fs::path cwd = fs::current_path();
  fs::current_path(dir / "c");
  // The empty entry between the two colons stands for the current directory, here c, so the result
  // is relative.
  EXPECT_EQ("./tool", FindOnPath("tool", a + "::" + b));
  fs::current_path(cwd);
}

TEST(HelpCommands, DialogContextsAreTheBasePlusTheTemplateId) {
  // 102 is 0x66, so a base of 0x20000 gives 0x20066; likewise 100 is 0x64 and gives 0x20064.
  EXPECT_EQ(0x20066u, help::DialogHelpContext(102));
  EXPECT_EQ(0x20064u, help::DialogHelpContext(100));
}

}  // namespace
