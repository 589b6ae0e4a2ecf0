#pragma once

#include <QBasicTimer>
#include <QObject>

class QLineEdit;

// The caret of a read-only line edit, which Qt does not draw. A result field
// keeps one while it has the focus, so that the keyboard user sees where
// Shift and the arrows select from: drawn where Qt draws an input's
// (LineEditCaretRect), shown at once after a move, then blinking at the
// desktop's rate, or steady when the desktop asks for no blinking. An input
// keeps Qt's own caret, and this one does nothing for it.
class ReadOnlyCaret : public QObject {
 public:
  // Follows the edit's cursor moves; the edit calls the rest.
  explicit ReadOnlyCaret(QLineEdit& edit);

  // From the edit's focus-in: shown at once, blinking from there.
  void Restart();
  // From the edit's focus-out.
  void Stop();
  // From the edit's paintEvent, after Qt's own painting.
  void Paint();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  QLineEdit& m_edit;
  QBasicTimer m_blink;
  bool m_shown = false;
};
