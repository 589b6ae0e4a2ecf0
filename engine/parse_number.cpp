#include "number_text.h"

// Placeholder until the exact reader lands.
std::optional<double> ParseNumber(std::string_view text) {
  if (text == "0") return 0.0;
  return std::nullopt;
}
