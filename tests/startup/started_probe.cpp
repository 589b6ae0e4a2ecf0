/*
 * Runs the probe, expects status 0 and splits its output: the first line is the title, the rest
 * the help file.
 */
#include "started_probe.h"

#include <vector>

#include "run_program.h"

Started StartProbe(const std::filesystem::path& path, const char* option) {
  std::vector<std::string> arguments{path.u8string()};
  if (option != nullptr) arguments.emplace_back(option);
  const ProgramRun run = RunProgram(path.u8string(), arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << path.u8string() << ": " << run.status;
  // Lines end in "\r\n" where standard output is text, as on Windows.
  std::string output;
  for (const char c : run.output) {
    if (c != '\r') output += c;
  }
  const std::size_t newline = output.find('\n');
  if (newline == std::string::npos) return {};
  // Drops the closing newline: "A\nB\n" has size 4 and newline 1, leaving substr(2, 1), "B".
  return {output.substr(0, newline), output.substr(newline + 1, output.size() - newline - 2)};
}
