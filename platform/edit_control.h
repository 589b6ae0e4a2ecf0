#pragma once

#include <QClipboard>
#include <QLineEdit>

#include "read_only_caret.h"

// A single-line edit field. Any text is accepted as typed: no validator, mask
// or length limit. A text the program sets shows from its start, caret at 0;
// the user's own edits leave the caret where Qt puts it. A paste, and a text
// dropped in, keep the first line of what they bring. A read-only field is
// Qt's read-only line edit: it takes the focus, selects and copies, and
// refuses typing, pasting and dropping; unlike Qt's, it shows its caret
// (ReadOnlyCaret). Its context menu is the platform's own, in Chinese.
//
// Moving the focus in or out, and SelectAllForFocus, tell screen readers of
// no selection change (MutedSelectionReports); nothing here needs
// selectionChanged or cursorPositionChanged then (the caret restarts on the
// focus event itself).
class EditControl : public QLineEdit {
  Q_OBJECT

 public:
  EditControl(bool readOnly, QWidget* parent);

  // Pastes the first line of the clipboard's text (or the X11 selection's)
  // over the selection, as one undoable edit; nothing in a read-only field.
  void PasteFirstLine(QClipboard::Mode mode = QClipboard::Clipboard);

  // Selects the whole text of a field given the focus. A screen reader reads
  // the selection as it presents the focus, which may have come just before
  // (as the window comes back after a message box): reported on its own, the
  // change would be heard again, after the user has typed over it ("Text
  // unselected.").
  void SelectAllForFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SeparateUndoSteps();
  // Opens the field's edit menu at a global position.
  void ShowEditMenu(QPoint globalPos);

  ReadOnlyCaret m_caret;
  // Set between textEdited and the textChanged that follows it: the change
  // is the user's.
  bool m_userEdit = false;
};
