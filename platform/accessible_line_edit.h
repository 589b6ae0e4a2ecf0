#pragma once

#include <QAccessible>
#include <QSignalBlocker>

class QLineEdit;

// Where Qt keeps a line edit's accessibility to itself. Its interface for a
// line edit is private to Qt Widgets, and Qt keeps one interface an object,
// so the platform's own can neither derive from Qt's nor hand it calls; and
// a line edit tells screen readers of a selection change from a private
// object inside it (QWidgetLineControl, found by its class name), which no
// public Qt call mutes for one widget. Both are worked around here only.

// A line edit's text interface and editable text interface, written out
// whole, though only attributes() and the character rectangles differ from
// Qt's: one run covers the text, and each character's rectangle is measured
// as the edit draws it. A derived interface offers the editable one only
// where the edit takes edits.
class LineEditText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
 public:
  explicit LineEditText(QLineEdit& edit) : m_edit(edit) {}

  // The text interface.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  // The text has no formatting: one run, with no attributes, covers all of
  // it. Screen readers end the line they speak where the run ends.
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // The editable text interface: edits as the user's own.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 protected:
  ~LineEditText() = default;

  // A rectangle in global coordinates as the reader is told it, and a point
  // the reader gives, back in global coordinates.
  virtual QRect ToReader(const QRect& global) const = 0;
  virtual QPoint FromReader(const QPoint& point) const = 0;

 private:
  QLineEdit& m_edit;
};

// While it lives, the line edit's selection and caret changes are not told
// to screen readers; QLineEdit's own selectionChanged and
// cursorPositionChanged are not emitted either.
class MutedSelectionReports {
 public:
  explicit MutedSelectionReports(QLineEdit& edit);

 private:
  QSignalBlocker m_blocker;
};
