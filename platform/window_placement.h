#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner that centres a frame of that size over reference,
// moved back inside bounds; when the frame is larger than bounds, its left
// and top edges stay inside.
QPoint CentredTopLeft(QSize frame, QRect reference, QRect bounds);

// Centres a top-level window's frame over its owner, or over the primary
// screen's work area without one (or while the owner is hidden or
// minimised), kept inside the work area of the owner's screen. Call it
// before the window is shown. The frame the window manager adds is known only
// once the window is mapped, so the first move or resize after showing
// corrects the position once.
//
// QDialog::adjustPosition, which QDialog runs on first showing a window that
// was not moved, does not do this: it guesses the frame (10 and 40 pixels
// when it knows none), centres over the owner's client area, not its frame,
// goes by a minimised owner's last place, and without an owner takes the
// screen under the mouse when there are several. The move made here keeps it
// from running.
void PlaceCentred(QWidget& window, QWidget* owner);
