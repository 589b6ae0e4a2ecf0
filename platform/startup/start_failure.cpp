/*
 * Builds the single newline-terminated line that reports a failed start.
 */
#include "start_failure.h"

std::string StartFailureLine(std::string_view title, std::string_view reason) {
  std::string line(title);
  line += ": ";
  line += reason;
  line += '\n';
  return line;
}
