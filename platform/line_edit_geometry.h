#pragma once

#include <QRect>

class QLineEdit;

// Qt's line edit reports its cursor rectangle (QLineEdit::cursorRect(), and
// Qt::ImCursorRectangle to input methods) wider than the caret it draws: the
// caret stands this many pixels in from the rectangle's left edge, and is
// one pixel shorter than the rectangle.
inline constexpr int kLineEditCursorPad = 5;

// The caret of a line edit where Qt draws it, in the edit's coordinates,
// its scrolling included: the caret of an input at its cursor position, and
// the place where a read-only field draws its own.
QRect LineEditCaretRect(const QLineEdit& edit);
