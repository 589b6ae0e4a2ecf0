/*
 * Gives screen readers an interface for edit controls that tells an input from a read-only field.
 * The installed factory answers for the EditControl class alone and builds one interface around
 * the widget. That interface holds no state of its own: every query and change goes straight to
 * the widget, so answers follow its current text, caret and selection. Read-only fields report a
 * different state, ignore a new value and offer no editing interface.
 */
#include "accessible_edit_control.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

#include "edit_control.h"

namespace {

class AccessibleEditControl final : public QAccessibleWidget,
                                    public QAccessibleTextInterface,
                                    public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleEditControl(EditControl* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
    } else if (!Edit()->IsReadOnlyField()) {
      Edit()->setText(text);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Edit()->IsReadOnlyField()) {
      state.readOnly = true;
    } else {
      state.editable = true;
    }
    state.selectableText = true;
    return state;
  }

  // Each interface is a separate base at its own address, so the cast to that base must come
  // before the pointer becomes void*. Withholding the editable interface is what keeps readers
  // from editing a read-only field, as the edit methods below don't check again.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface && !Edit()->IsReadOnlyField()) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
  }

  // The text interface.

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, index 0; for any other index, or none selected, both
    // offsets stay 0.
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Edit()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    // The widget takes a start and a length, and the end offset is exclusive: 2 to 5 selects 3
    // characters.
    if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
  }

  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset) return {};
    return Edit()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

  QRect characterRect(int offset) const override {
    const QString all = Edit()->text();
    if (offset < 0 || offset >= all.size()) return {};
    // The caret's rectangle carries the field's scrolling; a character of
    // this left-to-right text lies its advance away from the caret.
    const QFontMetrics metrics(Edit()->font());
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // With the caret at position 5 and x 50, and digits 8 pixels wide, the character at offset 3
    // starts at 50 + 24 - 40 = 34.
    const int x = caret.center().x() + metrics.horizontalAdvance(all.left(offset)) -
                  metrics.horizontalAdvance(all.left(Edit()->cursorPosition()));
    const QRect local(x, caret.top(), metrics.horizontalAdvance(all.mid(offset, 1)),
                      metrics.height());
    return local.translated(Edit()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    // The end is brought into view first and the start last, so the start wins when both don't
    // fit. The caret stays at startIndex.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

  // The editable text interface, which only inputs offer: edits as the
  // user's own.

  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, QString());
  }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // Insertion replaces whatever is selected, so this one path also deletes (empty text) and
  // inserts (empty range). Replacing 1 to 3 of "1234" with "7" gives "174".
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Edit()->setSelection(startOffset, endOffset - startOffset);
    Edit()->insert(text);
  }

 private:
  EditControl* Edit() const { return static_cast<EditControl*>(widget()); }
};

QAccessibleInterface* EditControlInterface(const QString& className, QObject* object) {
  // Returning null for other class names leaves those to the other factories.
  if (className != QLatin1String(EditControl::staticMetaObject.className())) return nullptr;
  auto* edit = qobject_cast<EditControl*>(object);
  return edit ? new AccessibleEditControl(edit) : nullptr;
}

}  // namespace

void InstallEditControlAccessibility() {
  // Qt keeps each factory once, and asks it about a class before its bases.
  QAccessible::installFactory(&EditControlInterface);
}
