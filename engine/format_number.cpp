#include "number_text.h"

// Placeholder until the exact formatter lands.
NumberText FormatNumber(double) {
  NumberText t;
  t.chars[0] = '0';
  t.length = 1;
  return t;
}
