#include "dialog_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "dialog.h"
#include "window_placement.h"
#include "window_styles.h"

namespace {

// How long after showing the window a move may still be the window
// manager's placement rather than the user's.
constexpr int kPlacementWindowMs = 2000;

bool IsEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

DialogWindow::DialogWindow(CDialog& dialog, QWidget* owner) : QDialog(owner), m_dialog(dialog) {}

void DialogWindow::accept() {
  m_dialog.SendCommand(IDOK);
}

void DialogWindow::reject() {
  m_dialog.SendCommand(IDCANCEL);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A button would take Alt+Space for a Space and click.
    if (key->key() == Qt::Key_Space &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
      m_dialog.TrackSystemMenu(mapToGlobal(QPoint(0, 0)));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void DialogWindow::paintEvent(QPaintEvent* /*event*/) {
  m_dialog.SendMessage(WM_PAINT);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (IsEnter(key) && mods == Qt::NoModifier) {
    // The focused push button is clicked; anywhere else Enter is the
    // default button's command, which is IDOK when no button is marked.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      button->click();
    } else {
      int id = IDOK;
      for (const DialogControl& control : m_dialog.Controls()) {
        auto* candidate = qobject_cast<QPushButton*>(control.widget);
        if (candidate && candidate->isDefault()) id = control.id;
      }
      m_dialog.SendCommand(id);
    }
  } else if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
    m_dialog.SendCommand(IDCANCEL);
  } else if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
  } else if (key == Qt::Key_F4 && mods == Qt::AltModifier) {
    m_dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if ((key == Qt::Key_Space && mods == Qt::AltModifier) ||
             (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
    m_dialog.TrackSystemMenu(mapToGlobal(QPoint(0, 0)));
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The close box and the window manager's close go the way of the system
  // menu's Close: the dialog decides, and ends itself through EndDialog.
  event->ignore();
  m_dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint at =
      event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(QPoint(0, 0));
  m_dialog.TrackSystemMenu(at);
  event->accept();
}

QRect DialogWindow::Bounds() const {
  const QWidget* owner = m_centreOver.data();
  const QScreen* screen = owner && !owner->isMinimized() ? owner->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QRect DialogWindow::Reference() const {
  const QWidget* owner = m_centreOver.data();
  if (owner && owner->isVisible() && !owner->isMinimized()) return owner->frameGeometry();
  return Bounds();
}

void DialogWindow::PlaceCentred(QWidget* owner) {
  m_centreOver = owner;
  // A top-level's position is that of its frame; before the window is mapped
  // the frame is the client area alone.
  move(CentredTopLeft(frameGeometry().size(), Reference(), Bounds()));
  m_placementPending = true;
}

void DialogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_placementPending) return;
  // Some platforms know the frame at once, others only once the window
  // manager has framed the window and moved it.
  QTimer::singleShot(0, this, [this] { CorrectPlacement(); });
  QTimer::singleShot(kPlacementWindowMs, this, [this] { m_placementPending = false; });
}

void DialogWindow::CorrectPlacement() {
  if (!m_placementPending || !isVisible()) return;
  const QRect frame = frameGeometry();
  if (frame.size() == size()) return;  // the window manager has not framed it yet
  m_placementPending = false;
  const QPoint wanted = CentredTopLeft(frame.size(), Reference(), Bounds());
  if (wanted != frame.topLeft()) move(wanted);
}

void DialogWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  CorrectPlacement();
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  CorrectPlacement();
}

void DialogWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  // Some window managers offer every button whatever the window asks for;
  // a window without a minimise or maximise box goes back to normal.
  const Qt::WindowStates state = windowState();
  const bool refused = ((state & Qt::WindowMinimized) && !(m_dialog.m_style & WS_MINIMIZEBOX)) ||
                       ((state & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
                        !(m_dialog.m_style & WS_MAXIMIZEBOX));
  if (refused) {
    QTimer::singleShot(0, this, [this] {
      showNormal();
      activateWindow();
    });
  }
}
