#pragma once

#include <QLineEdit>

// A single-line edit field. Any text is accepted as typed: no validator, mask
// or length limit. A read-only field still takes the focus, shows its caret,
// selects and copies, but refuses typing, pasting and dropping. Its context
// menu is the platform's own, in Chinese.
class EditControl : public QLineEdit {
 public:
  EditControl(bool readOnly, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Opens the field's edit menu at a global position.
  void ShowEditMenu(QPoint globalPos);

  bool m_readOnly;
};
