#include "compute_command.h"

#include "coefficients.h"
#include "field_exchange.h"

void RunComputeCommand(Form& form, CoefficientSet& set) {
  // A refused input has had its message and the focus; computing from the
  // values the record kept would overwrite what the user typed.
  if (!ExchangeFields(form, set, ExchangeDirection::Read)) return;

  const bool computed = ComputeCoefficients(set);
  ExchangeFields(form, set, ExchangeDirection::Write);
  if (!computed) form.ShowMessageText(kRefusalMessage);
}
