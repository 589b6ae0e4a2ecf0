#pragma once

#include <array>
#include <cstddef>

#include "coefficient_set.h"

// Ties one number field of the window to one value of the record.
struct FieldBinding {
  int controlId;
  double CoefficientSet::*field;
  bool editable;
};

// Every field, in exchange order: the order of the record's values, not the
// order on screen.
extern const std::array<FieldBinding, 14> kFieldBindings;
