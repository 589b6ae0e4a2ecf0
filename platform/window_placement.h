#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner that centres a frame of that size over reference,
// moved back inside bounds; when the frame is larger than bounds, its left
// and top edges stay inside.
QPoint CentredTopLeft(QSize frame, QRect reference, QRect bounds);
