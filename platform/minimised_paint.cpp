#include "minimised_paint.h"

#include <QDialog>
#include <QIcon>

#include "dialog.h"
#include "icon.h"

CPaintDC::CPaintDC(CDialog* window) : m_painter(window->GetSafeHwnd()) {}

void CPaintDC::DrawIcon(int x, int y, HICON icon) {
  if (!icon) return;
  const int cx = GetSystemMetrics(SM_CXICON);
  const int cy = GetSystemMetrics(SM_CYICON);
  m_painter.drawPixmap(x, y, icon->pixmap(QSize(cx, cy)));
}

void EraseIconBackground(QPainter& painter, const QWidget& window) {
  painter.fillRect(window.rect(), window.palette().window());
}
