/*
 * Paints on the dialog's widget, passing icons to the global DrawIcon.
 */
#include "paint_dc.h"

#include <QDialog>

#include "dialog.h"
#include "icon.h"

CPaintDC::CPaintDC(CDialog* window) : m_painter(window->GetSafeHwnd()) {}

void CPaintDC::DrawIcon(int x, int y, HICON icon) {
  ::DrawIcon(m_painter, x, y, icon);
}
