#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QRect>

struct DialogTemplate;

// The pixel size of one horizontal and one vertical base unit of a dialog
// font: a dialog unit is a quarter of x and an eighth of y.
struct DialogBaseUnits {
  int x;
  int y;
};

// The font's metrics as drawn on that device, at the resolution it draws
// at: the font alone may carry another, such as the one Qt's Wayland
// platform gives the application font, and with it every widget's, before
// it knows its screens. Everything the platform lays out or reports is
// measured so.
QFontMetrics DeviceFontMetrics(const QFont& font, const QPaintDevice& device);

// x = (width of "A".."Z" "a".."z" / 26 + 1) / 2, y = ascent + descent, of
// the font as drawn on that device.
DialogBaseUnits BaseUnitsOf(const QFont& font, const QPaintDevice& device);

// value * numerator / denominator, rounded half away from zero.
int MulDivRound(int value, int numerator, int denominator);

// Maps a rectangle in dialog units to pixels, each coordinate on its own.
QRect MapDialogRect(int x, int y, int cx, int cy, DialogBaseUnits base);

// The template's font: its face where installed, else a Song style CJK face.
QFont TemplateFont(const DialogTemplate& dialog);
