#include "field_binding.h"

#include "control_ids.h"

const std::array<FieldBinding, 14> kFieldBindings = {{
    {IDC_A0, &CoefficientSet::m_dA0, "a0=Kp*(1+T/Ti+Td/T)=", false},
    {IDC_A1, &CoefficientSet::m_dA1, "a1=(-1)* Kp*(1+2*Td/T)=", false},
    {IDC_A2, &CoefficientSet::m_dA2, "a2=Kp*(Td/T)=", false},
    {IDC_KD, &CoefficientSet::m_dKd, "Kd=Kp*(Td/T)=", false},
    {IDC_KI, &CoefficientSet::m_dKi, "Ki=Kp*(T/Ti)=", false},
    {IDC_KP, &CoefficientSet::m_dKp, "Kp=", true},
    {IDC_T, &CoefficientSet::m_dT, "T=", true},
    {IDC_TD, &CoefficientSet::m_dTd, "Td=", true},
    {IDC_TI, &CoefficientSet::m_dTi, "Ti=", true},
    {IDC_INV_A0, &CoefficientSet::m_dInvA0, "1/a0=", false},
    {IDC_INV_A1, &CoefficientSet::m_dInvA1, "1/a1=", false},
    {IDC_INV_A2, &CoefficientSet::m_dInvA2, "1/a2=", false},
    {IDC_INV_KI, &CoefficientSet::m_dInvKi, "1/Ki=", false},
    {IDC_INV_KD, &CoefficientSet::m_dInvKd, "1/Kd=", false},
}};
