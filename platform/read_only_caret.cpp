/*
 * Blinks a caret on a read-only line edit: Restart and the timer set m_shown and request a
 * repaint, which Paint then draws from.
 */
#include "read_only_caret.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTimerEvent>

#include "line_edit_geometry.h"

ReadOnlyCaret::ReadOnlyCaret(QLineEdit& edit) : m_edit(edit) {
  connect(&edit, &QLineEdit::cursorPositionChanged, this, [this] {
    if (m_edit.hasFocus()) Restart();
  });
}

void ReadOnlyCaret::Restart() {
  if (!m_edit.isReadOnly()) return;
  m_shown = true;
  const int flash = QApplication::cursorFlashTime();
  if (flash > 0) {
    // Each phase lasts half the flash time: 1000 ms gives 500 shown, 500 hidden.
    m_blink.start(flash / 2, this);
  } else {
    m_blink.stop();
  }
  m_edit.update();
}

void ReadOnlyCaret::Stop() {
  // m_shown keeps its value; Paint's focus check hides the caret.
  m_blink.stop();
}

void ReadOnlyCaret::Paint() {
  if (!m_edit.isReadOnly() || !m_edit.hasFocus() || !m_shown) return;
  QPainter painter(&m_edit);
  painter.fillRect(LineEditCaretRect(m_edit), m_edit.palette().text());
}

void ReadOnlyCaret::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_blink.timerId()) {
    QObject::timerEvent(event);
    return;
  }
  m_shown = !m_shown;
  m_edit.update();
}
