// The failed start's report on Windows. A program started from the desktop
// has no standard error, so a message box says why; where one was given (a
// redirection, a test), the line goes there instead, and nothing waits for a
// click.
#include <windows.h>

#include "os.h"
#include "start_failure.h"
#include "wide_text.h"

namespace {

bool WroteToStandardError(const std::string& line) {
  const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  if (errors == nullptr || errors == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(errors, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) !=
             FALSE &&
         written == line.size();
}

}  // namespace

void EndFailedStart(std::string_view title, std::string_view reason) {
  if (!WroteToStandardError(StartFailureLine(title, reason))) {
    MessageBoxW(nullptr, WideFromUtf8(reason).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }
  // As _exit does elsewhere: no exit handlers, no library detaching.
  TerminateProcess(GetCurrentProcess(), kStartFailureStatus);
  for (;;) {
  }
}
