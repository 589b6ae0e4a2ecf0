#include "control_ids.h"
#include "dialog_template.h"
#include "resource_ids.h"
#include "standard_ids.h"
#include "window_styles.h"

namespace {

constexpr unsigned kChild = WS_CHILD | WS_VISIBLE;
constexpr unsigned kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr unsigned kInput = kChild | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr unsigned kOutput = kInput | ES_READONLY;

using K = ControlKind;

// The calculator window. Template order is also the tab order.
constexpr ControlTemplate kMainControls[] = {
    {K::PushButton, IDC_COMPUTE, "Torvane Data", 138, 233, 104, 44,
     kChild | BS_PUSHBUTTON | WS_TABSTOP, 0},
    {K::StaticText, IDC_STATIC, "Kp=", 26, 41, 17, 14, kLabel, 0},
    {K::StaticText, IDC_STATIC, "Ki=Kp*(T/Ti)=", 24, 86, 68, 13, kLabel, 0},
    {K::StaticText, IDC_STATIC, "Kd=Kp*(Td/T)=", 23, 114, 69, 16, kLabel, 0},
    {K::Edit, IDC_KP, "", 44, 38, 57, 18, kInput, 0},
    {K::Edit, IDC_T, "", 143, 37, 56, 20, kInput, 0},
    {K::StaticText, IDC_STATIC, "T=", 116, 42, 21, 16, kLabel, 0},
    {K::StaticText, IDC_STATIC, "Ti=", 207, 42, 21, 16, kLabel, 0},
    {K::Edit, IDC_TI, "", 233, 37, 63, 20, kInput, 0},
    {K::StaticText, IDC_STATIC, "Td=", 307, 42, 22, 13, kLabel, 0},
    {K::Edit, IDC_TD, "", 333, 36, 61, 21, kInput, 0},
    {K::Edit, IDC_KI, "", 95, 82, 106, 17, kOutput, 0},
    {K::Edit, IDC_KD, "", 96, 109, 106, 17, kOutput, 0},
    {K::StaticText, IDC_STATIC, "a0=Kp*(1+T/Ti+Td/T)=", 23, 146, 95, 14, kLabel, 0},
    {K::StaticText, IDC_STATIC, "a1=(-1)* Kp*(1+2*Td/T)=", 21, 173, 105, 14, kLabel, 0},
    {K::StaticText, IDC_STATIC, "a2=Kp*(Td/T)=", 21, 202, 57, 14, kLabel, 0},
    {K::Edit, IDC_A0, "", 135, 143, 96, 20, kOutput, 0},
    {K::Edit, IDC_A1, "", 135, 168, 96, 20, kOutput, 0},
    {K::Edit, IDC_A2, "", 135, 196, 96, 20, kOutput, 0},
    {K::StaticText, IDC_STATIC, "1/Ki=", 215, 83, 23, 12, kLabel, 0},
    {K::StaticText, IDC_STATIC, "1/Kd=", 215, 111, 23, 12, kLabel, 0},
    {K::StaticText, IDC_STATIC, "1/a0=", 237, 147, 23, 12, kLabel, 0},
    {K::StaticText, IDC_STATIC, "1/a1=", 237, 171, 23, 12, kLabel, 0},
    {K::StaticText, IDC_STATIC, "1/a2=", 237, 199, 23, 12, kLabel, 0},
    {K::Edit, IDC_INV_KI, "", 244, 79, 77, 17, kOutput, 0},
    {K::Edit, IDC_INV_KD, "", 244, 105, 77, 17, kOutput, 0},
    {K::Edit, IDC_INV_A0, "", 264, 141, 77, 17, kOutput, 0},
    {K::Edit, IDC_INV_A1, "", 264, 167, 77, 17, kOutput, 0},
    {K::Edit, IDC_INV_A2, "", 265, 193, 77, 17, kOutput, 0},
};

constexpr ControlTemplate kAboutControls[] = {
    {K::StaticIcon, IDC_STATIC, "", 11, 17, 21, 21, kChild | SS_ICON, IDI_APP},
    {K::StaticText, IDC_STATIC, "Torvane 1.0 版", 40, 10, 119, 8, kLabel | SS_NOPREFIX, 0},
    {K::StaticText, IDC_STATIC, "PID 增量式系数计算器", 40, 25, 119, 8, kLabel, 0},
    {K::PushButton, IDOK, "确定", 253, 7, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,
     0},
    {K::StaticText, IDC_STATIC, "du=a0*e(n) + a1*e(n-1) + a2*e(n-2)", 38, 85, 155, 16, kLabel, 0},
};

constexpr DialogTemplate kTemplates[] = {
    {IDD_MAIN, "w", "宋体", 9, 0, 0, 413, 296, 0x90CA00C0u, WS_EX_APPWINDOW, kMainControls,
     sizeof kMainControls / sizeof kMainControls[0]},
    {IDD_ABOUT, "关于 Torvane", "宋体", 9, 0, 0, 310, 174, 0x80C800C0u, 0, kAboutControls,
     sizeof kAboutControls / sizeof kAboutControls[0]},
};

// The style words above are the named bits, spelled out once more as a check.
static_assert(0x90CA00C0u == (WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                              DS_MODALFRAME | DS_SETFONT));
static_assert(0x80C800C0u == (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
  for (const DialogTemplate& t : kTemplates) {
    if (t.id == id) return &t;
  }
  return nullptr;
}
