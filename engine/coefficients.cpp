#include "coefficients.h"

#include "x86_arithmetic.h"

bool IsZero(double value) {
  // A NaN is unordered against 0.0, so !(value < 0 || value > 0) holds for it too.
  return !(value < 0.0 || value > 0.0);
}

namespace {

// The result is its own reciprocal's only source, so a zero or NaN result
// clears the reciprocal rather than leaving an earlier calculation's value.
// 1 / value is never a NaN: value is neither zero nor a NaN.
double ReciprocalOf(double value) {
  return IsZero(value) ? 0.0 : 1.0 / value;
}

}  // namespace

bool ComputeCoefficients(CoefficientSet& s) {
  if (IsZero(s.m_dKp) || IsZero(s.m_dT) || IsZero(s.m_dTi)) return false;

  // Operand order and grouping are fixed: each step is its own chain of
  // rounded double operations, and T / Ti is recomputed where it recurs. An
  // invalid operation gives x86's NaN on every machine.
  using x86_arithmetic::Add;
  using x86_arithmetic::Divide;
  using x86_arithmetic::Multiply;
  s.m_dKi = Multiply(Divide(s.m_dT, s.m_dTi), s.m_dKp);
  s.m_dKd = Multiply(Divide(s.m_dTd, s.m_dT), s.m_dKp);
  s.m_dA0 = Multiply(Add(Add(Divide(s.m_dT, s.m_dTi), 1.0), Divide(s.m_dTd, s.m_dT)), s.m_dKp);
  // (-1 * Kp) first: an infinite Kp times a zero bracket is then an invalid
  // product, the indefinite NaN; -(Kp * bracket) would flip its sign.
  s.m_dA1 = Multiply(Multiply(-1.0, s.m_dKp), Add(Divide(Multiply(2.0, s.m_dTd), s.m_dT), 1.0));
  s.m_dA2 = Multiply(Divide(s.m_dTd, s.m_dT), s.m_dKp);

  s.m_dInvKi = ReciprocalOf(s.m_dKi);
  s.m_dInvKd = ReciprocalOf(s.m_dKd);
  s.m_dInvA0 = ReciprocalOf(s.m_dA0);
  s.m_dInvA1 = ReciprocalOf(s.m_dA1);
  s.m_dInvA2 = ReciprocalOf(s.m_dA2);
  return true;
}
