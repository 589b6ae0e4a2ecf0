#pragma once

// The ids the engine's form shares with the window's resources, so that the
// templates and the string table can name them without the engine itself.

// Control ids of the main window's button and number fields (1003 is unused).
constexpr int IDC_COMPUTE = 1000;
constexpr int IDC_KP = 1001;
constexpr int IDC_T = 1002;
constexpr int IDC_TI = 1004;
constexpr int IDC_TD = 1005;
constexpr int IDC_KI = 1006;
constexpr int IDC_KD = 1007;
constexpr int IDC_A0 = 1008;
constexpr int IDC_A1 = 1009;
constexpr int IDC_A2 = 1010;
constexpr int IDC_INV_KI = 1011;
constexpr int IDC_INV_KD = 1012;
constexpr int IDC_INV_A0 = 1013;
constexpr int IDC_INV_A1 = 1014;
constexpr int IDC_INV_A2 = 1015;

// The number-entry message, "请键入一个数。", in the host's string table.
constexpr unsigned IDS_ENTER_NUMBER = 0xF111;
