#include "window_placement.h"

QPoint CentredTopLeft(QSize frame, QRect reference, QRect bounds) {
  int x = reference.left() + (reference.width() - frame.width()) / 2;
  int y = reference.top() + (reference.height() - frame.height()) / 2;
  if (x + frame.width() > bounds.left() + bounds.width())
    x = bounds.left() + bounds.width() - frame.width();
  if (y + frame.height() > bounds.top() + bounds.height())
    y = bounds.top() + bounds.height() - frame.height();
  if (x < bounds.left()) x = bounds.left();
  if (y < bounds.top()) y = bounds.top();
  return QPoint(x, y);
}
