#pragma once

#include <QPainter>

#include "win_defs.h"

class CDialog;
class QWidget;

// What a minimised window paints for itself: its icon, centred on its
// erased background. On X11 a minimised window is not drawn at all (the
// window manager shows the icon the window hands it), so this runs only
// where the platform still paints a minimised window, as the offscreen one
// of the window suites does. It is kept because the calculator window's
// OnPaint draws its icon this way while minimised.

// Painting of a window, for the length of one paint message.
class CPaintDC {
 public:
  explicit CPaintDC(CDialog* window);
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  // The painting, passed along with WM_ICONERASEBKGND.
  QPainter* GetSafeHdc() { return &m_painter; }
  // Draws the icon at its standard size with its top-left corner at (x, y).
  void DrawIcon(int x, int y, HICON icon);

 private:
  QPainter m_painter;
};

// The default handling of WM_ICONERASEBKGND: the window's background under
// the icon, in the window's own colour.
void EraseIconBackground(QPainter& painter, const QWidget& window);
