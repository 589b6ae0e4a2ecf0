#include "window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// How long after showing the window a move may still be the window
// manager's placement rather than the user's.
constexpr int kPlacementWindowMs = 2000;

QRect Bounds(const QWidget* owner) {
  const QScreen* screen = owner && !owner->isMinimized() ? owner->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QRect Reference(const QWidget* owner) {
  if (owner && owner->isVisible() && !owner->isMinimized()) return owner->frameGeometry();
  return Bounds(owner);
}

QPoint CentredFor(QSize frame, const QWidget* owner) {
  return CentredTopLeft(frame, Reference(owner), Bounds(owner));
}

// Watches the window from its showing until its frame is known, corrects its
// position once, and goes.
class PlacementCorrection : public QObject {
 public:
  PlacementCorrection(QWidget& window, QWidget* owner)
      : QObject(&window), m_window(window), m_owner(owner) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_window) {
      switch (event->type()) {
        case QEvent::Show:
          // Some platforms know the frame at once, others only once the
          // window manager has framed the window and moved it.
          QTimer::singleShot(0, this, [this] { Correct(); });
          QTimer::singleShot(kPlacementWindowMs, this, [this] { deleteLater(); });
          break;
        case QEvent::Move:
        case QEvent::Resize:
          Correct();
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Correct() {
    if (m_done || !m_window.isVisible()) return;
    const QRect frame = m_window.frameGeometry();
    if (frame.size() == m_window.size()) return;  // the window manager has not framed it yet
    m_done = true;
    deleteLater();
    const QPoint wanted = CentredFor(frame.size(), m_owner.data());
    if (wanted != frame.topLeft()) m_window.move(wanted);
  }

  QWidget& m_window;
  QPointer<QWidget> m_owner;
  bool m_done = false;
};

}  // namespace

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

void PlaceCentred(QWidget& window, QWidget* owner) {
  // A top-level's position is that of its frame; before the window is mapped
  // the frame is the client area alone.
  window.move(CentredFor(window.frameGeometry().size(), owner));
  new PlacementCorrection(window, owner);
}
