// Every text of the public corpus must read as its correctly rounded
// float64: the corpus keeps only texts where the reading rules and correct
// rounding agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "parse_expect.h"

namespace {

TEST(ParseCorpus, EveryTextReadsAsItsFloat64Bits) {
  const std::string path = std::string(TORVANE_CORPUS_DIR) + "/parse-f64.txt";
  std::ifstream in(path);
  if (!in) GTEST_SKIP() << "corpus not found: " << path << " (it stays beside the project)";

  std::string line;
  int lines = 0;
  int failures = 0;
  while (std::getline(in, line)) {
    ++lines;
    // "f16 f32 f64 text", single spaces; the text is everything after the third.
    const std::size_t a = line.find(' ');
    const std::size_t b = line.find(' ', a + 1);
    const std::size_t c = line.find(' ', b + 1);
    ASSERT_NE(c, std::string::npos) << "line " << lines << ": " << line;
    const std::uint64_t bits = std::stoull(line.substr(b + 1, c - b - 1), nullptr, 16);
    double expected;
    std::memcpy(&expected, &bits, sizeof expected);
    const ::testing::AssertionResult r = ReadsAs(line.substr(c + 1), expected);
    if (!r && ++failures <= 20) ADD_FAILURE() << "line " << lines << ": " << r.message();
  }
  EXPECT_EQ(failures, 0) << "of " << lines << " lines";
  EXPECT_EQ(lines, 45295);
}

}  // namespace
