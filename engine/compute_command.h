#pragma once

#include <string_view>

#include "coefficient_set.h"
#include "form.h"

// Shown after the calculation refuses the inputs (two blanks before "can't").
constexpr std::string_view kRefusalMessage = "Kp or T or Ti  can't be =0";

// The compute button: read the inputs, calculate, show every value. A refused
// input ends the command at once, leaving every text as the user left it.
void RunComputeCommand(Form& form, CoefficientSet& set);
