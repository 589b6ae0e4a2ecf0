#pragma once

#include <array>
#include <cstddef>

#include "coefficient_set.h"

// Ties one number field of the window to one value of the record.
struct FieldBinding {
  int controlId;
  const char* name;  // the control's resource name, "IDC_..."
  double CoefficientSet::*field;
  const char* label;  // the text beside the field, with its trailing "="
  bool editable;
};

// Every field, in exchange order: the order of the record's values, not the
// order on screen.
extern const std::array<FieldBinding, 14> kFieldBindings;

// The row for a control id, or nullptr.
const FieldBinding* FindFieldBinding(int controlId);
