#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scratch_dir.h"

// The identity probe (exe_identity_probe.cpp) started from a file of the
// test's own: it prints the title and help file its own path gives.
struct Started {
  std::string title;
  std::string helpFile;
};

Started StartProbe(const std::filesystem::path& path, const char* option = nullptr);

class StartedExecutable : public testing::Test {
 protected:
  ScratchDir dir;
  const std::filesystem::path probe = TORVANE_IDENTITY_PROBE;
  std::filesystem::path real() const { return std::filesystem::canonical(dir.path()); }
};
