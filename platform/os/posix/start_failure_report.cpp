// The failed start's report on a POSIX system: one line on standard error.
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "os.h"
#include "start_failure.h"

void EndFailedStart(std::string_view title, std::string_view reason) {
  const std::string line = StartFailureLine(title, reason);
  const char* next = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t written = write(STDERR_FILENO, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  _exit(kStartFailureStatus);
}
