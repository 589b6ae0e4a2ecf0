#pragma once

#include "coefficient_set.h"
#include "form.h"

enum class ExchangeDirection { Read, Write };

// Read: parses the four editable fields in table order into the record. The
// first refused text gets the number-entry message, then the focus with its
// whole text selected, and the walk stops there with false; the rows read
// before it keep their new values. Results and reciprocals are never read
// back: they always hold what was last computed.
// Write: shows every value of the record in its field. Always true.
bool ExchangeFields(Form& form, CoefficientSet& set, ExchangeDirection direction);
