// The yardstick for the calculator's start-up: the plainest Qt Widgets dialog
// with the calculator window's 29 controls, texts, positions, fixed size and
// font, and nothing else (no platform layer, no message tables, no engine).
// Escape ends it with status 0, as it ends the calculator.

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <cmath>

namespace {

enum class Kind { Button, Label, Edit, ReadOnlyEdit };

struct Control {
  Kind kind;
  const char* text;  // label or button text; for a field, its accessible name
  int x, y, cx, cy;  // dialog units
};

// The calculator window's controls in creation (and tab) order.
constexpr Control kControls[] = {
    {Kind::Button, "Torvane Data", 138, 233, 104, 44},
    {Kind::Label, "Kp=", 26, 41, 17, 14},
    {Kind::Label, "Ki=Kp*(T/Ti)=", 24, 86, 68, 13},
    {Kind::Label, "Kd=Kp*(Td/T)=", 23, 114, 69, 16},
    {Kind::Edit, "Kp", 44, 38, 57, 18},
    {Kind::Edit, "T", 143, 37, 56, 20},
    {Kind::Label, "T=", 116, 42, 21, 16},
    {Kind::Label, "Ti=", 207, 42, 21, 16},
    {Kind::Edit, "Ti", 233, 37, 63, 20},
    {Kind::Label, "Td=", 307, 42, 22, 13},
    {Kind::Edit, "Td", 333, 36, 61, 21},
    {Kind::ReadOnlyEdit, "Ki=Kp*(T/Ti)", 95, 82, 106, 17},
    {Kind::ReadOnlyEdit, "Kd=Kp*(Td/T)", 96, 109, 106, 17},
    {Kind::Label, "a0=Kp*(1+T/Ti+Td/T)=", 23, 146, 95, 14},
    {Kind::Label, "a1=(-1)* Kp*(1+2*Td/T)=", 21, 173, 105, 14},
    {Kind::Label, "a2=Kp*(Td/T)=", 21, 202, 57, 14},
    {Kind::ReadOnlyEdit, "a0=Kp*(1+T/Ti+Td/T)", 135, 143, 96, 20},
    {Kind::ReadOnlyEdit, "a1=(-1)* Kp*(1+2*Td/T)", 135, 168, 96, 20},
    {Kind::ReadOnlyEdit, "a2=Kp*(Td/T)", 135, 196, 96, 20},
    {Kind::Label, "1/Ki=", 215, 83, 23, 12},
    {Kind::Label, "1/Kd=", 215, 111, 23, 12},
    {Kind::Label, "1/a0=", 237, 147, 23, 12},
    {Kind::Label, "1/a1=", 237, 171, 23, 12},
    {Kind::Label, "1/a2=", 237, 199, 23, 12},
    {Kind::ReadOnlyEdit, "1/Ki", 244, 79, 77, 17},
    {Kind::ReadOnlyEdit, "1/Kd", 244, 105, 77, 17},
    {Kind::ReadOnlyEdit, "1/a0", 264, 141, 77, 17},
    {Kind::ReadOnlyEdit, "1/a1", 264, 167, 77, 17},
    {Kind::ReadOnlyEdit, "1/a2", 265, 193, 77, 17},
};

constexpr int kDialogWidth = 413;
constexpr int kDialogHeight = 296;

// Dialog units of a font: a quarter of the average character width across,
// an eighth of the line height down.
struct DialogUnits {
  int base_x;
  int base_y;

  int x(int dlu) const { return static_cast<int>(std::lround(dlu * base_x / 4.0)); }
  int y(int dlu) const { return static_cast<int>(std::lround(dlu * base_y / 8.0)); }
};

DialogUnits unitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int alphabet = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(alphabet / 26 + 1) / 2, metrics.ascent() + metrics.descent()};
}

QFont songFont() {
  const QString face = QFontDatabase::hasFamily(QStringLiteral("SimSun"))
                           ? QStringLiteral("SimSun")
                           : QStringLiteral("AR PL UMing CN");
  return QFont(face, 9);
}

QWidget* makeControl(const Control& control, QWidget* parent) {
  const QString text = QString::fromUtf8(control.text);
  switch (control.kind) {
    case Kind::Button:
      return new QPushButton(text, parent);
    case Kind::Label:
      return new QLabel(text, parent);
    case Kind::Edit:
    case Kind::ReadOnlyEdit: {
      auto* edit = new QLineEdit(QStringLiteral("0"), parent);
      edit->setReadOnly(control.kind == Kind::ReadOnlyEdit);
      edit->setAccessibleName(text);
      return edit;
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);

  QDialog dialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  dialog.setWindowTitle(QStringLiteral("w"));
  dialog.setFont(songFont());
  const DialogUnits units = unitsOf(dialog.font());
  for (const Control& control : kControls) {
    QWidget* widget = makeControl(control, &dialog);
    widget->setGeometry(units.x(control.x), units.y(control.y), units.x(control.cx),
                        units.y(control.cy));
  }
  dialog.setFixedSize(units.x(kDialogWidth), units.y(kDialogHeight));
  dialog.exec();
  return 0;
}
