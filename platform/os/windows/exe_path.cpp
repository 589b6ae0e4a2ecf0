// The executable's own path on Windows: the module's file name, which a copy
// or a rename changes, in UTF-16 whatever the user's code page, so that any
// character of a folder or file name survives.
#include <windows.h>

#include <vector>

#include "os.h"
#include "wide_text.h"

namespace {

// The longest path the system knows, in UTF-16 units, with its terminator.
constexpr std::size_t kLongestPath = 32768;

}  // namespace

std::string ReadExePath() {
  // GetModuleFileNameW fills the whole buffer when it truncates.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return Utf8FromWide(std::wstring_view(buffer.data(), length));
    if (buffer.size() >= kLongestPath) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string_view PathSeparators() {
  return "\\/";
}
