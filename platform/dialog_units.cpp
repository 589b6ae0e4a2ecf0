/*
 * Converts template measurements to pixels for a given font and device. BaseUnitsOf measures the
 * font that TemplateFont chose, and MapDialogRect scales by the result through MulDivRound.
 */
#include "dialog_units.h"

#include <QStringList>
#include <cstdlib>

#include "dialog_template.h"

QFontMetrics DeviceFontMetrics(const QFont& font, const QPaintDevice& device) {
  return QFontMetrics(font, &device);
}

DialogBaseUnits BaseUnitsOf(const QFont& font, const QPaintDevice& device) {
  const QFontMetrics metrics = DeviceFontMetrics(font, device);
  const int alphabet = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The 52 letters over 26 give twice the average width, and the +1 rounds the halving: 338 pixels
  // give 13, then 7.
  return DialogBaseUnits{(alphabet / 26 + 1) / 2, metrics.ascent() + metrics.descent()};
}

int MulDivRound(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  // Doubling avoids fractions: 7 * 6 / 4 is (84 + 4) / 8 = 11, and -7 gives -11. The denominator
  // must not be zero.
  const long long magnitude = (std::llabs(product) * 2 + std::llabs(denominator)) /
                              (2 * std::llabs(static_cast<long long>(denominator)));
  const bool negative = (product < 0) != (denominator < 0);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect MapDialogRect(int x, int y, int cx, int cy, DialogBaseUnits base) {
  return QRect(MulDivRound(x, base.x, 4), MulDivRound(y, base.y, 8), MulDivRound(cx, base.x, 4),
               MulDivRound(cy, base.y, 8));
}

QFont TemplateFont(const DialogTemplate& dialog) {
  QFont font;
  // "宋体" is SimSun's Chinese name; Debian's Song (Ming) face stands in for
  // it where neither is installed.
  font.setFamilies({QString::fromUtf8(dialog.fontFace), QStringLiteral("SimSun"),
                    QStringLiteral("AR PL UMing CN")});
  font.setPointSize(dialog.pointSize);
  // A new QFont starts from the application's font, so weight and slant are set explicitly.
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}
