#include "edit_control.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <limits>

#include "menu.h"

namespace {

// Keys that would change a field's text. A read-only field swallows them;
// every other key (moving, selecting, copying) behaves as in an editable
// field. The dialog's own keys never get here (dialog_keys.h).
bool ChangesText(const QKeyEvent* event) {
  static constexpr QKeySequence::StandardKey kEditing[] = {
      QKeySequence::Cut,
      QKeySequence::Paste,
      QKeySequence::Undo,
      QKeySequence::Redo,
      QKeySequence::Delete,
      QKeySequence::Backspace,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::DeleteEndOfWord,
      QKeySequence::DeleteEndOfLine,
      QKeySequence::DeleteCompleteLine,
  };
  for (QKeySequence::StandardKey key : kEditing) {
    if (event->matches(key)) return true;
  }
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
      return !event->matches(QKeySequence::Copy);
    default:
      break;
  }
  const QString text = event->text();
  const bool command =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return !command && !text.isEmpty() && text.at(0).isPrint();
}

bool ClipboardHasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

}  // namespace

EditControl::EditControl(bool readOnly, QWidget* parent) : QLineEdit(parent), m_readOnly(readOnly) {
  setMaxLength(std::numeric_limits<int>::max());
  if (m_readOnly) {
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }
}

void EditControl::keyPressEvent(QKeyEvent* event) {
  if (m_readOnly && ChangesText(event)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EditControl::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint at = event->reason() == QContextMenuEvent::Mouse
                        ? event->globalPos()
                        : mapToGlobal(cursorRect().bottomLeft());
  ShowEditMenu(at);
  event->accept();
}

void EditControl::inputMethodEvent(QInputMethodEvent* event) {
  if (m_readOnly) {
    event->ignore();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void EditControl::mouseReleaseEvent(QMouseEvent* event) {
  // A middle click pastes the X11 selection.
  if (m_readOnly && event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void EditControl::ShowEditMenu(QPoint globalPos) {
  const bool editable = !m_readOnly;
  const bool selection = hasSelectedText();
  const bool everything = !text().isEmpty() && selectedText().size() == text().size();

  QMenu* menu = NewMnemonicMenu(this);
  struct Entry {
    const char16_t* text;
    bool enabled;
    void (*run)(QLineEdit&);
  };
  const Entry entries[] = {
      {u"撤消(&U)", editable && isUndoAvailable(), [](QLineEdit& e) { e.undo(); }},
      {nullptr, false, nullptr},
      {u"剪切(&T)", editable && selection, [](QLineEdit& e) { e.cut(); }},
      {u"复制(&C)", selection, [](QLineEdit& e) { e.copy(); }},
      {u"粘贴(&P)", editable && ClipboardHasText(), [](QLineEdit& e) { e.paste(); }},
      {u"删除(&D)", editable && selection, [](QLineEdit& e) { e.del(); }},
      {nullptr, false, nullptr},
      {u"全选(&A)", !text().isEmpty() && !everything, [](QLineEdit& e) { e.selectAll(); }},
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
