/*
 * Works out the drawn caret from Qt's input-method rectangle: left 10, height 20 gives left 15,
 * height 19.
 */
#include "line_edit_geometry.h"

#include <QLineEdit>
#include <QStyle>

QRect LineEditCaretRect(const QLineEdit& edit) {
  const QRect around = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int width = edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &edit);
  return QRect(around.left() + kLineEditCursorPad, around.top(), width, around.height() - 1);
}
