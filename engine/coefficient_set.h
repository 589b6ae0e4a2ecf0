#pragma once

// The fourteen values the calculator works on: four inputs, five results and
// their five reciprocals. The declaration order is the order in which the
// fields are exchanged with the window.
struct CoefficientSet {
  double m_dA0 = 0.0;  // a0, coefficient of e(n)
  double m_dA1 = 0.0;  // a1, coefficient of e(n-1)
  double m_dA2 = 0.0;  // a2, coefficient of e(n-2)
  double m_dKd = 0.0;  // discrete derivative gain
  double m_dKi = 0.0;  // discrete integral gain
  double m_dKp = 0.0;  // proportional gain (input)
  double m_dT = 0.0;   // sampling period (input)
  double m_dTd = 0.0;  // derivative time (input)
  double m_dTi = 0.0;  // integral time (input)
  double m_dInvA0 = 0.0;
  double m_dInvA1 = 0.0;
  double m_dInvA2 = 0.0;
  double m_dInvKi = 0.0;
  double m_dInvKd = 0.0;
};
