#pragma once

#include <string>
#include <vector>

// Runs a program directly (no shell) with the given arguments, argument zero
// included, and collects its standard output and standard error.
struct ProgramRun {
  bool exited = false;  // ended by exit rather than by a signal
  int status = -1;      // its exit status when it exited
  std::string output;
  std::string errors;
};

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& arguments);
