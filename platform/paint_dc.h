#pragma once

#include <QPainter>

#include "win_defs.h"

class CDialog;

// Painting of a window, for the length of one paint message.
class CPaintDC {
 public:
  explicit CPaintDC(CDialog* window);
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  // The painting, passed along with WM_ICONERASEBKGND.
  QPainter* GetSafeHdc() { return &m_painter; }
  void DrawIcon(int x, int y, HICON icon);

 private:
  QPainter m_painter;
};
