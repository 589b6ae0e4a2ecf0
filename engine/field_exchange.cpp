/*
 * Copies numbers between the form's text and the record by walking kFieldBindings, whose member
 * pointers pick the value, so neither loop names a field.
 */
#include "field_exchange.h"

#include "field_binding.h"
#include "format_number.h"
#include "parse_number.h"

namespace {

using number_conversion::FormatNumber;
using number_conversion::ParseNumber;

bool ReadFields(Form& form, CoefficientSet& set) {
  for (const FieldBinding& row : kFieldBindings) {
    if (!row.editable) continue;
    const std::optional<double> value = ParseNumber(form.GetFieldText(row.controlId));
    if (!value) {
      // The box is modal, so the focus is set after it closes.
      form.ShowMessageById(IDS_ENTER_NUMBER);
      form.FocusField(row.controlId);
      return false;
    }
    set.*row.field = *value;
  }
  return true;
}

void WriteFields(Form& form, const CoefficientSet& set) {
  for (const FieldBinding& row : kFieldBindings) {
    // The temporary NumberText lives until the call returns, which keeps its view valid.
    form.SetFieldText(row.controlId, FormatNumber(set.*row.field).view());
  }
}

}  // namespace

bool ExchangeFields(Form& form, CoefficientSet& set, ExchangeDirection direction) {
  if (direction == ExchangeDirection::Read) return ReadFields(form, set);
  WriteFields(form, set);
  return true;
}
