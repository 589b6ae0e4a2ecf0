#include "dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "dialog_keys.h"
#include "window_styles.h"

DialogWindow::DialogWindow(MessageTarget& target, unsigned style, QWidget* owner)
    : QDialog(owner), m_target(target), m_style(style) {}

void DialogWindow::WatchKeysOf(QWidget& control) {
  control.installEventFilter(this);
}

void DialogWindow::accept() {
  m_target.SendCommand(IDOK);
}

void DialogWindow::reject() {
  m_target.SendCommand(IDCANCEL);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      RunDialogKey(*static_cast<QKeyEvent*>(event), *static_cast<QWidget*>(watched))) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = focusWidget();
  if (!RunDialogKey(*event, focus ? *focus : *this)) QDialog::keyPressEvent(event);
}

bool DialogWindow::RunDialogKey(QKeyEvent& event, QWidget& focus) {
  switch (CommandForKey(event, KeyContext::kDialog)) {
    case KeyCommand::kEnter:
      if (auto* button = qobject_cast<QPushButton*>(&focus)) {
        button->click();
      } else if (!HasDefaultButton()) {
        m_target.SendCommand(IDOK);
      } else {
        return false;  // QDialog clicks the default button
      }
      break;
    case KeyCommand::kHelp:
      m_target.SendCommand(ID_HELP, 0);
      break;
    case KeyCommand::kClose:
      m_target.SendMessage(SysCommandMessage(SC_CLOSE));
      break;
    case KeyCommand::kSystemMenu:
      m_target.SendMessage(SysCommandMessage(SC_KEYMENU));
      break;
    case KeyCommand::kContextMenu: {
      // As the Menu key does: the control opens its own menu, or leaves the
      // event to the window, which opens the system menu.
      QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0),
                             focus.mapToGlobal(QPoint(0, 0)));
      QApplication::sendEvent(&focus, &menu);
      break;
    }
    default:
      return false;
  }
  event.accept();
  return true;
}

bool DialogWindow::HasDefaultButton() const {
  for (const QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    if (button->isDefault()) return true;
  }
  return false;
}

void DialogWindow::paintEvent(QPaintEvent* /*event*/) {
  m_target.SendMessage(PaintMessage{});
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The close box and the window manager's close go the way of the system
  // menu's Close: the dialog decides, and ends itself through EndDialog.
  event->ignore();
  m_target.SendMessage(SysCommandMessage(SC_CLOSE));
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  // The keyboard's menu opens at the window's corner, the mouse's where it is.
  ContextMenuMessage menu;
  if (event->reason() == QContextMenuEvent::Mouse) menu.at = event->globalPos();
  m_target.SendMessage(menu);
  event->accept();
}

void DialogWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  // Some window managers offer every button whatever the window asks for;
  // a window without a minimise or maximise box goes back to normal.
  const Qt::WindowStates state = windowState();
  const bool refused =
      ((state & Qt::WindowMinimized) && !(m_style & WS_MINIMIZEBOX)) ||
      ((state & (Qt::WindowMaximized | Qt::WindowFullScreen)) && !(m_style & WS_MAXIMIZEBOX));
  if (refused) {
    QTimer::singleShot(0, this, [this] {
      showNormal();
      activateWindow();
    });
  }
}
