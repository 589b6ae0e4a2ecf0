/*
 * Ties fourteen form controls to CoefficientSet members. ReadFields and WriteFields walk the rows
 * from first to last, so row order also decides which bad entry is reported first.
 */
#include "field_binding.h"

#include "form_ids.h"

// Keep the size equal to the rows: a missing one would be zero-filled, and WriteFields would then
// use its null member pointer.
const std::array<FieldBinding, 14> kFieldBindings = {{
    {IDC_A0, &CoefficientSet::m_dA0, false},
    {IDC_A1, &CoefficientSet::m_dA1, false},
    {IDC_A2, &CoefficientSet::m_dA2, false},
    {IDC_KD, &CoefficientSet::m_dKd, false},
    {IDC_KI, &CoefficientSet::m_dKi, false},
    {IDC_KP, &CoefficientSet::m_dKp, true},
    {IDC_T, &CoefficientSet::m_dT, true},
    {IDC_TD, &CoefficientSet::m_dTd, true},
    {IDC_TI, &CoefficientSet::m_dTi, true},
    {IDC_INV_A0, &CoefficientSet::m_dInvA0, false},
    {IDC_INV_A1, &CoefficientSet::m_dInvA1, false},
    {IDC_INV_A2, &CoefficientSet::m_dInvA2, false},
    {IDC_INV_KI, &CoefficientSet::m_dInvKi, false},
    {IDC_INV_KD, &CoefficientSet::m_dInvKd, false},
}};
