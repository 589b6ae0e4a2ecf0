/*
 * Holds the main window and the about box as constant tables and finds either by its id. A
 * DialogTemplate points into its control table and carries the count beside it, so a table has to
 * be defined before the entry that uses it. Compile-time checks tie labels to fields and the style
 * words to their named bits, so a bad edit to a table stops the build instead of showing up in a
 * running dialog.
 */
#include "dialog_template.h"
#include "form_ids.h"
#include "resource_ids.h"
#include "standard_ids.h"
#include "window_styles.h"

namespace {

constexpr unsigned kChild = WS_CHILD | WS_VISIBLE;
constexpr unsigned kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr unsigned kInput = kChild | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Results differ from inputs by ES_READONLY alone; they keep WS_TABSTOP, so the keyboard still
// reaches them.
constexpr unsigned kOutput = kInput | ES_READONLY;

using K = ControlKind;

// The calculator window. Template order is also the tab order. A label's last
// column names the field it labels, which takes the label's text as its name.
constexpr ControlTemplate kMainControls[] = {
    {K::PushButton, IDC_COMPUTE, "Torvane Data", 138, 233, 104, 44,
     kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, IDC_STATIC},
    {K::StaticText, IDC_STATIC, "Kp=", 26, 41, 17, 14, kLabel, 0, IDC_KP},
    {K::StaticText, IDC_STATIC, "Ki=Kp*(T/Ti)=", 24, 86, 68, 13, kLabel, 0, IDC_KI},
    {K::StaticText, IDC_STATIC, "Kd=Kp*(Td/T)=", 23, 114, 69, 16, kLabel, 0, IDC_KD},
    {K::Edit, IDC_KP, "", 44, 38, 57, 18, kInput, 0, IDC_STATIC},
    {K::Edit, IDC_T, "", 143, 37, 56, 20, kInput, 0, IDC_STATIC},
    {K::StaticText, IDC_STATIC, "T=", 116, 42, 21, 16, kLabel, 0, IDC_T},
    {K::StaticText, IDC_STATIC, "Ti=", 207, 42, 21, 16, kLabel, 0, IDC_TI},
    {K::Edit, IDC_TI, "", 233, 37, 63, 20, kInput, 0, IDC_STATIC},
    {K::StaticText, IDC_STATIC, "Td=", 307, 42, 22, 13, kLabel, 0, IDC_TD},
    {K::Edit, IDC_TD, "", 333, 36, 61, 21, kInput, 0, IDC_STATIC},
    {K::Edit, IDC_KI, "", 95, 82, 106, 17, kOutput, 0, IDC_STATIC},
    {K::Edit, IDC_KD, "", 96, 109, 106, 17, kOutput, 0, IDC_STATIC},
    {K::StaticText, IDC_STATIC, "a0=Kp*(1+T/Ti+Td/T)=", 23, 146, 95, 14, kLabel, 0, IDC_A0},
    {K::StaticText, IDC_STATIC, "a1=(-1)* Kp*(1+2*Td/T)=", 21, 173, 105, 14, kLabel, 0, IDC_A1},
    {K::StaticText, IDC_STATIC, "a2=Kp*(Td/T)=", 21, 202, 57, 14, kLabel, 0, IDC_A2},
    {K::Edit, IDC_A0, "", 135, 143, 96, 20, kOutput, 0, IDC_STATIC},
    {K::Edit, IDC_A1, "", 135, 168, 96, 20, kOutput, 0, IDC_STATIC},
    {K::Edit, IDC_A2, "", 135, 196, 96, 20, kOutput, 0, IDC_STATIC},
    {K::StaticText, IDC_STATIC, "1/Ki=", 215, 83, 23, 12, kLabel, 0, IDC_INV_KI},
    {K::StaticText, IDC_STATIC, "1/Kd=", 215, 111, 23, 12, kLabel, 0, IDC_INV_KD},
    {K::StaticText, IDC_STATIC, "1/a0=", 237, 147, 23, 12, kLabel, 0, IDC_INV_A0},
    {K::StaticText, IDC_STATIC, "1/a1=", 237, 171, 23, 12, kLabel, 0, IDC_INV_A1},
    {K::StaticText, IDC_STATIC, "1/a2=", 237, 199, 23, 12, kLabel, 0, IDC_INV_A2},
    {K::Edit, IDC_INV_KI, "", 244, 79, 77, 17, kOutput, 0, IDC_STATIC},
    {K::Edit, IDC_INV_KD, "", 244, 105, 77, 17, kOutput, 0, IDC_STATIC},
    {K::Edit, IDC_INV_A0, "", 264, 141, 77, 17, kOutput, 0, IDC_STATIC},
    {K::Edit, IDC_INV_A1, "", 264, 167, 77, 17, kOutput, 0, IDC_STATIC},
    {K::Edit, IDC_INV_A2, "", 265, 193, 77, 17, kOutput, 0, IDC_STATIC},
};

// There is no Edit here, so the last column is IDC_STATIC throughout.
constexpr ControlTemplate kAboutControls[] = {
    {K::StaticIcon, IDC_STATIC, "", 11, 17, 21, 21, kChild | SS_ICON, IDI_APP, IDC_STATIC},
    {K::StaticText, IDC_STATIC, "Torvane 1.0 版", 40, 10, 119, 8, kLabel | SS_NOPREFIX, 0,
     IDC_STATIC},
    {K::StaticText, IDC_STATIC, "PID 增量式系数计算器", 40, 25, 119, 8, kLabel, 0, IDC_STATIC},
    {K::PushButton, IDOK, "确定", 253, 7, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,
     0, IDC_STATIC},
    {K::StaticText, IDC_STATIC, "du=a0*e(n) + a1*e(n-1) + a2*e(n-2)", 38, 85, 155, 16, kLabel, 0,
     IDC_STATIC},
};

// The array's length is lost once it is stored as a pointer, so the count is taken here with
// sizeof and follows when a row is added or removed.
constexpr DialogTemplate kTemplates[] = {
    {IDD_MAIN, "w", "宋体", 9, 0, 0, 413, 296, 0x90CA00C0u, WS_EX_APPWINDOW, kMainControls,
     sizeof kMainControls / sizeof kMainControls[0]},
    {IDD_ABOUT, "关于 Torvane", "宋体", 9, 0, 0, 310, 174, 0x80C800C0u, 0, kAboutControls,
     sizeof kAboutControls / sizeof kAboutControls[0]},
};

// Every field has exactly one label, and a label names a field of its own
// template, so that no field goes without a name.
template <std::size_t N>
constexpr bool EachFieldHasOneLabel(const ControlTemplate (&controls)[N]) {
  // First pass, from label to field: the "T=" row names IDC_T, and an Edit with that id must be in
  // the same table. A push button or icon that names a field fails at once.
  for (const ControlTemplate& label : controls) {
    if (label.labels == IDC_STATIC) continue;
    if (label.kind != ControlKind::StaticText) return false;
    bool isField = false;
    for (const ControlTemplate& field : controls) {
      isField = isField || (field.kind == ControlKind::Edit && field.id == label.labels);
    }
    if (!isField) return false;
  }
  // Second pass, from field to label: an Edit nobody names counts 0 and one named twice counts 2,
  // and both fail. The first pass alone would miss these, as it looks at one label at a time.
  for (const ControlTemplate& field : controls) {
    if (field.kind != ControlKind::Edit) continue;
    int count = 0;
    for (const ControlTemplate& label : controls) count += label.labels == field.id ? 1 : 0;
    if (count != 1) return false;
  }
  return true;
}
static_assert(EachFieldHasOneLabel(kMainControls));
// Passes with nothing to match today; it starts to matter when an Edit is added to this table.
static_assert(EachFieldHasOneLabel(kAboutControls));

// The style words above are the named bits, spelled out once more as a check.
static_assert(0x90CA00C0u == (WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                              DS_MODALFRAME | DS_SETFONT));
// The two words differ by 0x10020000, which is WS_VISIBLE and WS_MINIMIZEBOX: the about box has
// neither.
static_assert(0x80C800C0u == (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and is not the
// caller's to free. An unknown id gives nullptr, which the caller must test for.
const DialogTemplate* FindDialogTemplate(int id) {
  for (const DialogTemplate& t : kTemplates) {
    if (t.id == id) return &t;
  }
  return nullptr;
}
