/*
 * The erase message carries the painter that also draws the icon, so the background must be filled
 * first or it would cover the icon.
 */
#include "minimised_paint.h"

#include <QDialog>
#include <QIcon>

#include "icon.h"

CPaintDC::CPaintDC(QDialog* window) : m_painter(window) {}

void CPaintDC::DrawIcon(int x, int y, IconHandle icon) {
  // LoadIconResource gives null for an unknown id.
  if (!icon) return;
  const int cx = GetSystemMetrics(SM_CXICON);
  const int cy = GetSystemMetrics(SM_CYICON);
  m_painter.drawPixmap(x, y, icon->pixmap(QSize(cx, cy)));
}

std::optional<MessageResult> DefMinimisedWindowProc(const Message& msg, QWidget* window) {
  if (const auto* erase = std::get_if<IconEraseBkgndMessage>(&msg)) {
    // Without a painter or window nothing is filled, yet the answer stays 1.
    if (erase->hdc && window) erase->hdc->fillRect(window->rect(), window->palette().window());
    return MessageResult(LRESULT{1});
  }
  // A null icon still counts as handled, unlike nullopt.
  if (std::holds_alternative<QueryDragIconMessage>(msg)) return MessageResult(IconHandle{nullptr});
  return std::nullopt;
}
