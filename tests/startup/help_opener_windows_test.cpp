// The help opener on Windows: the shell's association for the file's kind
// gets the path whole, whatever characters it holds, and nothing is started
// where no program opens such files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "case_name.h"
#include "os.h"
#include "scratch_dir.h"
#include "shell_association_windows.h"

namespace {

namespace fs = std::filesystem;

// An extension of the test's own, opened by the recorder, and one that
// nothing opens.
constexpr const wchar_t* kExtension = L".torvanetest";
constexpr const wchar_t* kProgId = L"Torvane.HelpTest";
constexpr const char* kUnopened = ".torvanenone";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class HelpOpener : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(recorderDir);
    fs::copy_file(TORVANE_HELP_RECORDER, recorder);
    const std::wstring command = L"\"" + recorder.wstring() + L"\" \"%1\"";
    association.emplace(kExtension, kProgId, command);
    ASSERT_TRUE(association->registered());
  }
  void TearDown() override { association.reset(); }

  // What the recorder was given, once it has written it; empty when it was
  // not started within the wait.
  std::string Opened(std::chrono::seconds wait = std::chrono::seconds(20)) const {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!fs::exists(record)) {
      if (std::chrono::steady_clock::now() > end) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ReadFile(record);
  }

  fs::path MakeFile(const std::string& folder, const std::string& name) const {
    const fs::path place = dir / fs::u8path(folder);
    fs::create_directories(place);
    const fs::path file = place / fs::u8path(name);
    std::ofstream(file) << "help";
    return file;
  }

  ScratchDir dir;
  const fs::path recorderDir = dir / "opener";
  const fs::path recorder = recorderDir / "recorder.exe";
  const fs::path record = recorderDir / "opened.record";
  std::optional<ShellAssociation> association;
};

struct PathCase {
  const char* name;
  const char* folder;
  const char* file;
};

void PrintTo(const PathCase& c, std::ostream* out) {
  *out << c.name;
}

// Names that a command interpreter would split, expand or run parts of.
const PathCase kPaths[] = {
    {"Plain", "help", "Torvane.torvanetest"},
    {"Spaces", "help dir", "Torvane help.torvanetest"},
    {"CommandSeparators", "a & b ; c", "x&y^z;w.torvanetest"},
    // No variable that is set: Wine's shell expands those even in the file's
    // own name, which Windows leaves to SEE_MASK_DOENVSUBST.
    {"Variables", "100% %torvane_unset%", "!x! %.torvanetest"},
    {"QuotesAndBrackets", "it's (here)", "[a]=b,c.torvanetest"},
    {"Chinese", "张三 的 帮助", "计算 器.torvanetest"},
};

class HelpPath : public HelpOpener, public testing::WithParamInterface<PathCase> {};

TEST_P(HelpPath, ReachesTheAssociatedProgramWhole) {
  const fs::path file = MakeFile(GetParam().folder, GetParam().file);
  ASSERT_TRUE(LaunchHelp(file.u8string()));
  EXPECT_EQ(file.u8string() + "\n", Opened());
}

INSTANTIATE_TEST_SUITE_P(Paths, HelpPath, testing::ValuesIn(kPaths), CaseName());

TEST_F(HelpOpener, NothingToOpenItWithIsAFailure) {
  const fs::path file = MakeFile("help", std::string("Torvane") + kUnopened);
  EXPECT_FALSE(LaunchHelp(file.u8string()));
  EXPECT_EQ("", Opened(std::chrono::seconds(2)));
}

TEST_F(HelpOpener, MissingFileOrFolderIsAFailure) {
  EXPECT_FALSE(LaunchHelp((dir / "missing.torvanetest").u8string()));
  fs::create_directory(dir / "folder.torvanetest");
  EXPECT_FALSE(LaunchHelp((dir / "folder.torvanetest").u8string()));
  EXPECT_EQ("", Opened(std::chrono::seconds(2)));
}

}  // namespace
