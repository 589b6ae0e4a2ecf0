#include "edit_control.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <limits>
#include <utility>

#include "accessible_line_edit.h"
#include "menu.h"

namespace {

// A single-line field takes a multi-line text's first line, as a number
// copied from a spreadsheet cell or a terminal line ends with its line break.
QString FirstLine(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') return text.left(i);
  }
  return text;
}

bool ClipboardHasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

}  // namespace

EditControl::EditControl(bool readOnly, QWidget* parent) : QLineEdit(parent), m_caret(*this) {
  setMaxLength(std::numeric_limits<int>::max());
  // Qt's read-only mode refuses typing, pasting, dropping and input methods,
  // and tells screen readers; moving, selecting and copying stay.
  setReadOnly(readOnly);
  // Qt leaves the caret after a text set by setText, which scrolls a long
  // text to its end: the sign and first digits would be out of view. Qt
  // emits textEdited just before textChanged for the user's own edits only.
  connect(this, &QLineEdit::textEdited, this, [this] { m_userEdit = true; });
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!std::exchange(m_userEdit, false)) setCursorPosition(0);
  });
}

void EditControl::PasteFirstLine(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString pasted = QApplication::clipboard()->text(mode);
  // As Qt's own paste: nothing to paste and nothing selected changes nothing.
  if (pasted.isEmpty() && !hasSelectedText()) return;
  SeparateUndoSteps();
  insert(FirstLine(pasted));
  SeparateUndoSteps();
}

void EditControl::SeparateUndoSteps() {
  // QLineEdit runs edits together into one undo step until the caret moves;
  // a paste, as Qt's own, is a step of its own. In an empty field, where the
  // caret cannot move, clearing changes nothing but closes the step (Qt's
  // clear() is a step of its own). Elsewhere the caret steps away and back,
  // and the selection is put back as it was.
  if (text().isEmpty()) {
    clear();
    return;
  }
  const int at = cursorPosition();
  const int start = selectionStart();
  const int length = static_cast<int>(selectedText().size());
  if (at > 0) {
    cursorBackward(false);
    cursorForward(false);
  } else {
    cursorForward(false);
    cursorBackward(false);
  }
  if (length > 0) {
    if (at == start) {
      setSelection(start + length, -length);
    } else {
      setSelection(start, length);
    }
  }
}

void EditControl::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    event->accept();
    // Ctrl+Shift+Insert pastes the X11 selection where Qt's keys are X11's.
    const bool selection =
        event->key() == Qt::Key_Insert &&
        (event->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier) &&
        QApplication::clipboard()->supportsSelection();
    PasteFirstLine(selection ? QClipboard::Selection : QClipboard::Clipboard);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EditControl::dropEvent(QDropEvent* event) {
  // A text dragged in from another program is pasted by the mouse, so it
  // keeps its first line as a paste does: a number dragged out of a
  // spreadsheet cell or a terminal line brings its line break along.
  const QMimeData* dropped = event->mimeData();
  if (!dropped || !dropped->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  QMimeData firstLine;
  firstLine.setText(FirstLine(dropped->text()));
  QDropEvent drop(event->position(), event->possibleActions(), &firstLine, event->buttons(),
                  event->modifiers(), event->type());
  drop.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&drop);
  event->setDropAction(drop.dropAction());
  event->setAccepted(drop.isAccepted());
}

void EditControl::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint at = event->reason() == QContextMenuEvent::Mouse
                        ? event->globalPos()
                        : mapToGlobal(cursorRect().bottomLeft());
  ShowEditMenu(at);
  event->accept();
}

void EditControl::mouseReleaseEvent(QMouseEvent* event) {
  // A middle click pastes the X11 selection, where there is one, at the place
  // pressed, as Qt's own does.
  if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() &&
      !isReadOnly()) {
    event->accept();
    deselect();
    PasteFirstLine(QClipboard::Selection);
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void EditControl::SelectAllForFocus() {
  const MutedSelectionReports quiet(*this);
  selectAll();
}

void EditControl::ShowEditMenu(QPoint globalPos) {
  const bool editable = !isReadOnly();
  const bool selection = hasSelectedText();
  const bool everything = !text().isEmpty() && selectedText().size() == text().size();

  QMenu* menu = NewMnemonicMenu(this);
  struct Entry {
    const char16_t* text;
    bool enabled;
    void (*run)(EditControl&);
  };
  const Entry entries[] = {
      {u"撤消(&U)", editable && isUndoAvailable(), [](EditControl& e) { e.undo(); }},
      {nullptr, false, nullptr},
      {u"剪切(&T)", editable && selection, [](EditControl& e) { e.cut(); }},
      {u"复制(&C)", selection, [](EditControl& e) { e.copy(); }},
      {u"粘贴(&P)", editable && ClipboardHasText(), [](EditControl& e) { e.PasteFirstLine(); }},
      {u"删除(&D)", editable && selection, [](EditControl& e) { e.del(); }},
      {nullptr, false, nullptr},
      {u"全选(&A)", !text().isEmpty() && !everything, [](EditControl& e) { e.selectAll(); }},
  };
  for (const Entry& entry : entries) {
    if (!entry.text) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf16(entry.text));
    action->setEnabled(entry.enabled);
    connect(action, &QAction::triggered, this, [this, run = entry.run] { run(*this); });
  }
  menu->popup(globalPos);
}

void EditControl::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  m_caret.Paint();
}

// Taking the focus by Tab selects all, and losing it deselects. A screen
// reader hears the selection of the field entered with its focus, after its
// label; reported on their own, these changes would be heard first: the
// value before the label, and "Text unselected." from the field left.
void EditControl::focusInEvent(QFocusEvent* event) {
  {
    const MutedSelectionReports quiet(*this);
    QLineEdit::focusInEvent(event);
  }
  m_caret.Restart();
}

void EditControl::focusOutEvent(QFocusEvent* event) {
  m_caret.Stop();
  const MutedSelectionReports quiet(*this);
  QLineEdit::focusOutEvent(event);
}
