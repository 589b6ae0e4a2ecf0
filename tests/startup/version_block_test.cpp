// Reads the version block back from a built executable with the binutils a
// user has: readelf must show the section, objcopy extracts its bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "run_program.h"
#include "scratch_dir.h"
#include "version_fields.h"

namespace {

constexpr const char* kSection = "torvane_version";

// An unset variable reads as empty, since a std::string must not be built from a null pointer.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Each "key=value" line of the section, in order.
std::vector<std::string> SectionLines(const std::string& executable) {
  ScratchDir dir;
  const std::string out = (dir / "version.bin").string();
  const ProgramRun run = RunProgram(
      Variable("OBJCOPY"),
      {"objcopy", "-O", "binary", std::string("--only-section=") + kSection, executable, out});
  EXPECT_TRUE(run.exited && run.status == 0);
  std::ifstream in(out, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::vector<std::string> lines;
  std::istringstream split(bytes.str());
  // A NUL ends each entry, so "A=1\0B=2\0" gives two lines and the last NUL adds no third. A
  // further NUL would give an empty line, which HoldsNoOtherLine counts as unexpected.
  for (std::string line; std::getline(split, line, '\0');) lines.push_back(line);
  return lines;
}

class VersionBlock : public testing::Test {
 protected:
  // Runs once for each suite on this fixture, so objcopy runs once for all the field rows and once
  // for VersionBlock's own test. Suites run one after another, so sharing the one static pointer
  // between them works.
  static void SetUpTestSuite() {
    lines_ = new std::vector<std::string>(SectionLines(Variable("TORVANE_VERSION_EXE")));
  }
  static void TearDownTestSuite() { delete lines_; }
  static std::vector<std::string>* lines_;
};
std::vector<std::string>* VersionBlock::lines_ = nullptr;

class VersionField : public VersionBlock, public testing::WithParamInterface<Field> {};

TEST_P(VersionField, PresentOnceWithItsValue) {
  // The "=" belongs to the prefix: without it the key FILEFLAGS would also match the line
  // "FILEFLAGSMASK=0x3F".
  const std::string prefix = std::string(GetParam().key) + "=";
  std::vector<std::string> values;
  for (const std::string& line : *lines_) {
    if (line.compare(0, prefix.size(), prefix) == 0) values.push_back(line.substr(prefix.size()));
  }
  // Comparing the whole list fails a missing key (no values) and a repeated one (two values) as
  // well as a wrong value.
  EXPECT_EQ(std::vector<std::string>{GetParam().value}, values);
}

INSTANTIATE_TEST_SUITE_P(Fields, VersionField, testing::ValuesIn(kFields), CaseName());

// Compares how often each line occurs, so an extra or doubled line fails while the order of the
// lines is left free.
TEST_F(VersionBlock, HoldsNoOtherLine) {
  std::map<std::string, int> expected;
  for (const Field& field : kFields) ++expected[std::string(field.key) + "=" + field.value];
  std::map<std::string, int> found;
  for (const std::string& line : *lines_) ++found[line];
  EXPECT_EQ(expected, found);
}

TEST(VersionSection, IsListedByReadelf) {
  const ProgramRun run = RunProgram(Variable("READELF"), {"readelf", "--wide", "--section-details",
                                                          Variable("TORVANE_VERSION_EXE")});
  ASSERT_TRUE(run.exited && run.status == 0);
  EXPECT_NE(std::string::npos, run.output.find(kSection));
  // The listing above shows only that the section exists by name; the string dump shows that
  // readelf can print its entries as text.
  const ProgramRun dump = RunProgram(
      Variable("READELF"),
      {"readelf", std::string("--string-dump=") + kSection, Variable("TORVANE_VERSION_EXE")});
  ASSERT_TRUE(dump.exited && dump.status == 0);
  EXPECT_NE(std::string::npos, dump.output.find("StringFileInfo.InternalName=Torvane"));
}

}  // namespace
