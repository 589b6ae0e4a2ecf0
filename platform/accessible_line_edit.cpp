/*
 * Answers a screen reader's questions about a line edit and carries out its edits by asking the
 * QLineEdit itself each time, so no second copy of the text, caret or selection can go stale.
 * Deleting and inserting both go through replaceText, and adding a selection through setSelection.
 * Rectangles leave by ToReader and points enter by FromReader, which a derived class supplies.
 */
#include "accessible_line_edit.h"

#include <QLineEdit>

#include "dialog_units.h"
#include "line_edit_geometry.h"

void LineEditText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !m_edit.hasSelectedText()) return;
  *startOffset = m_edit.selectionStart();
  *endOffset = m_edit.selectionEnd();
}

int LineEditText::selectionCount() const {
  return m_edit.hasSelectedText() ? 1 : 0;
}

void LineEditText::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void LineEditText::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) m_edit.deselect();
}

// QLineEdit takes a start and a length, so offsets 2 and 5 select three characters.
void LineEditText::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) m_edit.setSelection(startOffset, endOffset - startOffset);
}

int LineEditText::cursorPosition() const {
  return m_edit.cursorPosition();
}

void LineEditText::setCursorPosition(int position) {
  m_edit.setCursorPosition(position);
}

QString LineEditText::text(int startOffset, int endOffset) const {
  // mid takes a length of -1 as the rest of the string, so offsets 5 and 4 must not reach it.
  if (startOffset > endOffset) return {};
  return m_edit.text().mid(startOffset, endOffset - startOffset);
}

int LineEditText::characterCount() const {
  return static_cast<int>(m_edit.text().size());
}

QRect LineEditText::characterRect(int offset) const {
  const QString all = m_edit.text();
  if (offset < 0 || offset >= all.size()) return {};
  // The caret carries the field's scrolling; a character of a number's
  // text, which runs left to right, lies its advance away from the caret.
  const QFontMetrics metrics = DeviceFontMetrics(m_edit.font(), m_edit);
  const QRect caret = LineEditCaretRect(m_edit);
  // With the caret after three 8-pixel digits at x 40, the character at offset 1 starts at 40 + 8
  // - 24 = 24.
  const int x = caret.left() + metrics.horizontalAdvance(all.left(offset)) -
                metrics.horizontalAdvance(all.left(m_edit.cursorPosition()));
  const QRect local(x, caret.top(), metrics.horizontalAdvance(all.mid(offset, 1)),
                    metrics.height());
  return ToReader(local.translated(m_edit.mapToGlobal(QPoint(0, 0))));
}

int LineEditText::offsetAtPoint(const QPoint& point) const {
  return m_edit.cursorPositionAt(m_edit.mapFromGlobal(FromReader(point)));
}

// The caret ends at startIndex, the last move made, so the start is what stays in view.
void LineEditText::scrollToSubstring(int startIndex, int endIndex) {
  m_edit.setCursorPosition(endIndex);
  m_edit.setCursorPosition(startIndex);
}

QString LineEditText::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void LineEditText::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void LineEditText::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void LineEditText::replaceText(int startOffset, int endOffset, const QString& text) {
  // Equal offsets select nothing and just place the caret, so insert adds there; otherwise it
  // replaces the selected text.
  m_edit.setSelection(startOffset, endOffset - startOffset);
  m_edit.insert(text);
}

namespace {

// The object inside QLineEdit that holds its text, caret and selection:
// where it signals a selection change, Qt tells screen readers of it.
QObject* LineControl(QLineEdit& edit) {
  for (QObject* child : edit.children()) {
    if (child->inherits("QWidgetLineControl")) return child;
  }
  Q_ASSERT_X(false, "MutedSelectionReports", "QLineEdit holds its text in a QWidgetLineControl");
  return nullptr;
}

}  // namespace

// The blocker puts back the earlier blocking state when destroyed, so these objects can nest.
MutedSelectionReports::MutedSelectionReports(QLineEdit& edit) : m_blocker(LineControl(edit)) {}
