// The executable's own path on Linux.
#include <unistd.h>

#include <cstddef>
#include <vector>

#include "os.h"

std::string ReadExePath() {
  // readlink does not say whether it truncated, so grow until it fits.
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    const auto used = static_cast<std::size_t>(length);
    if (used < buffer.size()) return std::string(buffer.data(), used);
    buffer.resize(buffer.size() * 2);
  }
}

std::string_view PathSeparators() {
  return "/";
}
