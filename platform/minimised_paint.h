#pragma once

#include <QPainter>
#include <optional>
#include <variant>

#include "message.h"

class QDialog;
class QWidget;

// What a minimised window does for itself: it paints its icon, centred on
// its erased background, and names the icon it is dragged by. On X11 a
// minimised window is not drawn at all (the window manager shows the icon
// the window hands it), so the painting runs only where the platform still
// paints a minimised window, as the offscreen one of the window suites does.
// It is kept because the calculator window's OnPaint draws its icon this way
// while minimised.

// Painting of a window, for the length of one paint message.
class CPaintDC {
 public:
  explicit CPaintDC(QDialog* window);
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  // The painting, passed along with WM_ICONERASEBKGND.
  PaintDeviceHandle GetSafeHdc() { return &m_painter; }
  // Draws the icon at its standard size with its top-left corner at (x, y).
  void DrawIcon(int x, int y, IconHandle icon);

 private:
  QPainter m_painter;
};

// The message-table entry for WM_QUERYDRAGICON, answered with the
// handler's icon.
template <class T>
struct QueryDragIconEntry {
  IconHandle (T::*handler)();

  std::optional<MessageResult> Run(T& target, const Message& msg) const {
    if (!std::holds_alternative<QueryDragIconMessage>(msg)) return std::nullopt;
    return MessageResult((target.*handler)());
  }
};

template <class T>
constexpr QueryDragIconEntry<T> OnQueryDragIconEntry(IconHandle (T::*handler)()) {
  return {handler};
}

// The default handling of the minimised window's messages, for the window's
// own default handling to call: WM_ICONERASEBKGND fills the
// background under the icon in the window's colour and answers 1 (erased);
// WM_QUERYDRAGICON finds no icon of the window's own and answers none.
// Nothing for any other message.
std::optional<MessageResult> DefMinimisedWindowProc(const Message& msg, QWidget* window);
