#pragma once

#include "coefficient_set.h"

// True for +0.0, -0.0 and every NaN: the one test the calculation makes.
bool IsZero(double value);

// Derives Ki, Kd, a0, a1, a2 and their reciprocals from Kp, T, Ti and Td.
// Answers false, changing nothing, when Kp, T or Ti IsZero. Never touches the
// four inputs. A reciprocal of a value that IsZero is +0.0 ("no reciprocal").
bool ComputeCoefficients(CoefficientSet& set);
