// The edit field on its own: where a set text shows from, what a paste
// brings in, and what screen readers are told about the field.

#include "edit_control.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "line_edit_geometry.h"
#include "window_test_support.h"

namespace {

// A field as wide as the calculator's, too narrow for a long number.
constexpr QRect kFieldRect(10, 10, 86, 27);
const QString kLong = QStringLiteral("-1.23456789012346e+018");

// The offset of the first character in view, once the field has painted
// (which is when it scrolls to its caret).
int FirstVisibleOffset(QLineEdit& edit) {
  (void)edit.grab();
  return edit.cursorPositionAt(QPoint(edit.contentsRect().left() + 1, edit.height() / 2));
}

enum class SetBy { SetText, SetTextFocused, SetTextOverSelection, AccessibleValue, Clear };

enum class PasteBy { CtrlV, ShiftInsert, EditMenu };

QAction* MenuAction(const QString& text) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

enum class MoveBy { Tab, Backtab, Click };

// The pixels that differ between two pictures of one size.
QList<QPoint> Differences(const QImage& a, const QImage& b) {
  QList<QPoint> points;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) points << QPoint(x, y);
    }
  }
  return points;
}

// The columns those pixels lie in, left to right.
QList<int> Columns(const QList<QPoint>& points) {
  QList<int> columns;
  for (const QPoint& point : points) {
    if (!columns.contains(point.x())) columns << point.x();
  }
  std::sort(columns.begin(), columns.end());
  return columns;
}

}  // namespace

Q_DECLARE_METATYPE(SetBy)
Q_DECLARE_METATYPE(PasteBy)
Q_DECLARE_METATYPE(MoveBy)

class EditControlTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_watchdog.Arm();
    m_host = std::make_unique<QWidget>();
    m_host->resize(200, 60);
    m_input = new EditControl(false, m_host.get());
    m_input->setGeometry(kFieldRect);
    m_result = new EditControl(true, m_host.get());
    m_result->setGeometry(kFieldRect.translated(100, 0));
    m_host->show();
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_host.get(); }));
    QApplication::clipboard()->clear();
  }
  void cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    m_host.reset();
    const QString fired = m_watchdog.Disarm();
    QVERIFY2(fired.isEmpty(), qPrintable(fired));
  }

  void setTextShowsItsStart_data() {
    QTest::addColumn<SetBy>("how");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");
    QTest::newRow("a long text in an unfocused input") << SetBy::SetText << false << kLong;
    QTest::newRow("a long text in a read-only field") << SetBy::SetText << true << kLong;
    QTest::newRow("a short text") << SetBy::SetText << true << QStringLiteral("0.4");
    QTest::newRow("a long text in the focused input, caret at its end")
        << SetBy::SetTextFocused << false << kLong;
    QTest::newRow("over a selection") << SetBy::SetTextOverSelection << true << kLong;
    QTest::newRow("through the accessible value") << SetBy::AccessibleValue << false << kLong;
    QTest::newRow("cleared") << SetBy::Clear << false << QString();
  }
  void setTextShowsItsStart() {
    QFETCH(SetBy, how);
    QFETCH(bool, readOnly);
    QFETCH(QString, text);
    EditControl& edit = readOnly ? *m_result : *m_input;
    edit.setText(QStringLiteral("7777777777777777777777777777"));
    edit.setCursorPosition(20);
    switch (how) {
      case SetBy::SetText:
        edit.setText(text);
        break;
      case SetBy::SetTextFocused:
        edit.setFocus();
        edit.end(false);
        edit.setText(text);
        break;
      case SetBy::SetTextOverSelection:
        edit.setSelection(3, 10);
        edit.setText(text);
        break;
      case SetBy::AccessibleValue:
        QAccessible::queryAccessibleInterface(&edit)->setText(QAccessible::Value, text);
        break;
      case SetBy::Clear:
        edit.clear();
        break;
    }
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), 0);
    QVERIFY(!edit.hasSelectedText());
    QCOMPARE(FirstVisibleOffset(edit), 0);
  }

  void editsKeepQtsCaret() {
    m_input->setFocus();
    QTest::keyClicks(m_input, kLong);
    QCOMPARE(m_input->cursorPosition(), kLong.size());
    QVERIFY(FirstVisibleOffset(*m_input) > 0);  // scrolled to the caret, as Qt does
    m_input->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("55"));
    QTest::keyClick(m_input, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_input->text(), kLong.left(2) + QStringLiteral("55") + kLong.mid(2));
    QCOMPARE(m_input->cursorPosition(), 4);
    QTest::keyClick(m_input, Qt::Key_Backspace);
    QCOMPARE(m_input->cursorPosition(), 3);
  }

  // As Qt's own paste: one undo takes back the paste alone, not the typing
  // around it.
  void pasteIsAnUndoStepOfItsOwn_data() {
    QTest::addColumn<bool>("selectBefore");
    QTest::newRow("at the caret") << false;
    QTest::newRow("over a selection made backwards") << true;
  }
  void pasteIsAnUndoStepOfItsOwn() {
    QFETCH(bool, selectBefore);
    m_input->setFocus();
    QTest::keyClicks(m_input, QStringLiteral("abcd"));
    if (selectBefore) {
      QTest::keyClick(m_input, Qt::Key_Left, Qt::ShiftModifier);
      QTest::keyClick(m_input, Qt::Key_Left, Qt::ShiftModifier);
    }
    QApplication::clipboard()->setText(QStringLiteral("12\n"));
    QTest::keyClick(m_input, Qt::Key_V, Qt::ControlModifier);
    const QString pasted = selectBefore ? QStringLiteral("ab12") : QStringLiteral("abcd12");
    QCOMPARE(m_input->text(), pasted);
    QTest::keyClicks(m_input, QStringLiteral("xy"));
    m_input->undo();
    QCOMPARE(m_input->text(), pasted);
    m_input->undo();
    QCOMPARE(m_input->text(), QStringLiteral("abcd"));
    m_input->undo();
    QCOMPARE(m_input->text(), QString());
  }

  // A paste into a field emptied just before is a step of its own too: one
  // undo gives the empty field back, not the text that was deleted.
  void pasteIntoAnEmptiedFieldIsAnUndoStepOfItsOwn() {
    m_input->setFocus();
    QTest::keyClick(m_input, Qt::Key_2);
    QTest::keyClick(m_input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_input, Qt::Key_Backspace);
    QCOMPARE(m_input->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("12\r\n"));
    QTest::keyClick(m_input, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_input->text(), QStringLiteral("12"));
    QTest::keyClick(m_input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_input->text(), QString());
    QTest::keyClick(m_input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_input->text(), QStringLiteral("2"));
  }

  void pasteKeepsTheFirstLine_data() {
    QTest::addColumn<PasteBy>("how");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    const struct {
      const char* name;
      QString pasted;
      QString expected;
    } texts[] = {
        {"a spreadsheet cell, CR LF", QStringLiteral("12\r\n"), QStringLiteral("12")},
        {"a terminal line, LF", QStringLiteral("2.5\n"), QStringLiteral("2.5")},
        {"two lines", QStringLiteral("1\n2"), QStringLiteral("1")},
        {"a lone CR", QStringLiteral("3\r4"), QStringLiteral("3")},
        {"one line", QStringLiteral("-1.5e+003"), QStringLiteral("-1.5e+003")},
        {"a NUL stays", QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2"),
         QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2")},
        {"a bidi mark stays", QStringLiteral("\u200F12"), QStringLiteral("\u200F12")},
        {"a Unicode line separator stays", QStringLiteral("1\u20282"), QStringLiteral("1\u20282")},
    };
    const struct {
      const char* name;
      PasteBy how;
    } ways[] = {
        {"Ctrl+V", PasteBy::CtrlV},
        {"Shift+Insert", PasteBy::ShiftInsert},
        {"edit menu", PasteBy::EditMenu},
    };
    for (const auto& way : ways) {
      for (const auto& text : texts) {
        QTest::addRow("%s, %s", way.name, text.name) << way.how << text.pasted << text.expected;
      }
    }
  }
  void pasteKeepsTheFirstLine() {
    QFETCH(PasteBy, how);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    // Into the middle of a text, over a selection: "a[bc]d".
    m_input->setText(QStringLiteral("abcd"));
    m_input->setFocus();
    m_input->setSelection(1, 2);
    QApplication::clipboard()->setText(pasted);
    switch (how) {
      case PasteBy::CtrlV:
        QTest::keyClick(m_input, Qt::Key_V, Qt::ControlModifier);
        break;
      case PasteBy::ShiftInsert:
        QTest::keyClick(m_input, Qt::Key_Insert, Qt::ShiftModifier);
        break;
      case PasteBy::EditMenu: {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                m_input->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(m_input, &event);
        QAction* paste = MenuAction(QStringLiteral("粘贴(&P)"));
        QVERIFY(paste);
        paste->trigger();
        break;
      }
    }
    QCOMPARE(m_input->text(), QStringLiteral("a") + expected + QStringLiteral("d"));
    QCOMPARE(m_input->cursorPosition(), 1 + expected.size());
    // One undo takes the whole paste back.
    m_input->undo();
    QCOMPARE(m_input->text(), QStringLiteral("abcd"));
  }

  // A text dropped from another program keeps its first line, as a paste
  // does; dropped past the end of "2", it follows it.
  void droppedTextKeepsTheFirstLine_data() {
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two lines") << QStringLiteral("12\n34") << QStringLiteral("212");
    QTest::newRow("a spreadsheet cell, CR LF") << QStringLiteral("12\r\n") << QStringLiteral("212");
    QTest::newRow("one line") << QStringLiteral("-1.5e+003") << QStringLiteral("2-1.5e+003");
  }
  void droppedTextKeepsTheFirstLine() {
    QFETCH(QString, dropped);
    QFETCH(QString, expected);
    m_input->setText(QStringLiteral("2"));
    QMimeData data;
    data.setText(dropped);
    const QPointF at(m_input->width() - 3, m_input->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(m_input, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_input, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(m_input->text(), expected);
  }

  // Qt hides the caret of a read-only line edit; a result field shows it
  // while it has the focus, where the keys put it, as an input does.
  void readOnlyFieldShowsItsCaret_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("an input") << false;
    QTest::newRow("a read-only field") << true;
  }
  void readOnlyFieldShowsItsCaret() {
    QFETCH(bool, readOnly);
    EditControl& edit = readOnly ? *m_result : *m_input;
    // A steady caret, however long the machine takes between the images.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    edit.setText(QStringLiteral("0.4"));
    edit.clearFocus();
    const auto imageWithCaretAt = [&edit](int position) {
      edit.setCursorPosition(position);
      return edit.grab().toImage();
    };
    const QImage unfocused = imageWithCaretAt(0);
    QCOMPARE(imageWithCaretAt(3), unfocused);
    edit.setFocus();
    QTRY_VERIFY(edit.hasFocus());
    edit.deselect();
    const QImage atStart = imageWithCaretAt(0);
    const QImage atEnd = imageWithCaretAt(3);
    QVERIFY(atStart != unfocused);
    QVERIFY(atEnd != atStart);
  }

  // The read-only field's caret stands where Qt draws an input's: moving the
  // caret from the start to each position of the same text changes the same
  // pixels in both, the caret's columns among them.
  void readOnlyCaretStandsWhereAnInputsDoes() {
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    const QString text = QStringLiteral("-4.25");
    QList<QImage> pictures[2];
    for (int field = 0; field < 2; ++field) {
      EditControl& edit = field == 0 ? *m_input : *m_result;
      edit.setText(text);
      edit.setFocus();
      QTRY_VERIFY(edit.hasFocus());
      edit.deselect();
      for (int position = 0; position <= text.size(); ++position) {
        edit.setCursorPosition(position);
        pictures[field] << edit.grab().toImage();
      }
    }
    for (int position = 1; position <= text.size(); ++position) {
      const QList<QPoint> input = Differences(pictures[0][0], pictures[0][position]);
      const QList<QPoint> result = Differences(pictures[1][0], pictures[1][position]);
      QVERIFY(!input.isEmpty());
      QCOMPARE(Columns(result), Columns(input));
      QCOMPARE(result, input);
    }
  }

  void readOnlyFieldTakesNoPaste() {
    m_result->setText(QStringLiteral("0.4"));
    m_result->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("12\r\n"));
    QTest::keyClick(m_result, Qt::Key_V, Qt::ControlModifier);
    m_result->PasteFirstLine();
    QCOMPARE(m_result->text(), QStringLiteral("0.4"));
  }

  void screenReadersHearWhichKindItIs() {
    m_input->setText(QStringLiteral("2"));
    m_result->setText(QStringLiteral("0.4"));
    for (EditControl* edit : {m_input, m_result}) {
      const bool readOnly = edit == m_result;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
      QVERIFY(iface);
      const QAccessible::State state = iface->state();
      QCOMPARE(bool(state.readOnly), readOnly);
      QCOMPARE(bool(state.editable), !readOnly);
      QVERIFY(state.focusable);
      QCOMPARE(iface->role(), QAccessible::EditableText);
      QCOMPARE(iface->editableTextInterface() != nullptr, !readOnly);
      // Text, caret and selection stay readable either way.
      QAccessibleTextInterface* text = iface->textInterface();
      QVERIFY(text);
      QCOMPARE(iface->text(QAccessible::Value), edit->text());
      QCOMPARE(text->text(0, text->characterCount()), edit->text());
      edit->setFocus();
      edit->selectAll();
      int start = -1;
      int end = -1;
      QCOMPARE(text->selectionCount(), 1);
      text->selection(0, &start, &end);
      QCOMPARE(start, 0);
      QCOMPARE(end, edit->text().size());
      QCOMPARE(text->cursorPosition(), edit->text().size());
      edit->setCursorPosition(0);
      QCOMPARE(text->cursorPosition(), 0);
      QCOMPARE(text->offsetAtPoint(edit->mapToGlobal(QPoint(edit->width() - 3, 5))),
               edit->text().size());
    }
    // A screen reader's edit goes into an input only.
    QAccessible::queryAccessibleInterface(m_input)->editableTextInterface()->insertText(1, "5");
    QCOMPARE(m_input->text(), QStringLiteral("25"));
    QAccessible::queryAccessibleInterface(m_result)->setText(QAccessible::Value, "9");
    QCOMPARE(m_result->text(), QStringLiteral("0.4"));
  }

  // A magnifier or a screen reader's highlight finds each character where it
  // is drawn: its rectangle starts where the caret stands when placed before
  // it, wherever the caret is when asked, and is as high as the field's font
  // on the field's device.
  void characterRectanglesStartAtTheCaret() {
    const QString text = QStringLiteral("-4.25");
    for (EditControl* edit : {m_input, m_result}) {
      const int height = QFontMetrics(edit->font(), edit).height();
      edit->setText(text);
      QAccessibleTextInterface* iface =
          QAccessible::queryAccessibleInterface(edit)->textInterface();
      QList<int> caretColumns;
      for (int offset = 0; offset < text.size(); ++offset) {
        edit->setCursorPosition(offset);
        caretColumns << edit->mapToGlobal(LineEditCaretRect(*edit).topLeft()).x();
      }
      for (const int caretAt : {0, 2, int(text.size())}) {
        edit->setCursorPosition(caretAt);
        for (int offset = 0; offset < text.size(); ++offset) {
          const QRect character = iface->characterRect(offset);
          QCOMPARE(character.left(), caretColumns[offset]);
          QVERIFY(character.width() > 0);
          QCOMPARE(character.height(), height);
        }
      }
      QCOMPARE(iface->characterRect(int(text.size())), QRect());
    }
  }

  // A screen reader ends the text it speaks where the attribute run at the
  // caret ends: a run that stops short cuts the value off.
  void attributeRunCoversTheText_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");
    QTest::newRow("an input") << false << QStringLiteral("0.05");
    QTest::newRow("a negative result") << true << QStringLiteral("-4");
    QTest::newRow("a decimal result") << true << QStringLiteral("2.5");
    QTest::newRow("one digit") << true << QStringLiteral("0");
    QTest::newRow("an empty input") << false << QString();
  }
  void attributeRunCoversTheText() {
    QFETCH(bool, readOnly);
    QFETCH(QString, text);
    EditControl* edit = readOnly ? m_result : m_input;
    edit->setText(text);
    QAccessibleTextInterface* iface = QAccessible::queryAccessibleInterface(edit)->textInterface();
    for (int offset = 0; offset <= text.size(); ++offset) {
      int start = -1;
      int end = -1;
      QCOMPARE(iface->attributes(offset, &start, &end), QString());
      QCOMPARE(start, 0);
      QCOMPARE(end, text.size());
    }
  }

  // Qt tells screen readers of a field's selection change where the field
  // signals it. A screen reader hears the selection of the field entered
  // with its focus; a change on its own, before, would be heard first (the
  // value before the label, and "Text unselected." from the field left).
  void focusMovesWithoutSelectionChanges_data() {
    QTest::addColumn<MoveBy>("how");
    QTest::addColumn<bool>("fromInput");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Tab from an input to a result") << MoveBy::Tab << true << true;
    QTest::newRow("Shift+Tab from a result to an input") << MoveBy::Backtab << false << true;
    QTest::newRow("a click from an input on a result") << MoveBy::Click << true << false;
  }
  void focusMovesWithoutSelectionChanges() {
    QFETCH(MoveBy, how);
    QFETCH(bool, fromInput);
    QFETCH(bool, selectsAll);
    m_input->setText(QStringLiteral("0.05"));
    m_result->setText(QStringLiteral("-4"));
    EditControl* from = fromInput ? m_input : m_result;
    EditControl* to = fromInput ? m_result : m_input;
    // As the field was entered by Tab.
    from->setFocus();
    from->selectAll();
    QVERIFY(from->hasFocus());
    QSignalSpy left(from, &QLineEdit::selectionChanged);
    QSignalSpy entered(to, &QLineEdit::selectionChanged);
    switch (how) {
      case MoveBy::Tab:
        QTest::keyClick(from, Qt::Key_Tab);
        break;
      case MoveBy::Backtab:
        QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
      case MoveBy::Click:
        QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(to->width() - 3, to->height() / 2));
        break;
    }
    QVERIFY(to->hasFocus());
    QVERIFY(!from->hasSelectedText());
    QCOMPARE(to->selectedText(), selectsAll ? to->text() : QString());
    QCOMPARE(left.count(), 0);
    QCOMPARE(entered.count(), 0);
  }

  // As after a refused text: the field gets the focus with its text
  // selected, heard with the focus, whether it comes after or came before.
  void selectAllForFocusIsHeardWithTheFocus_data() {
    QTest::addColumn<bool>("focused");
    QTest::newRow("a field about to take the focus") << false;
    QTest::newRow("a field the focus came back to") << true;
  }
  void selectAllForFocusIsHeardWithTheFocus() {
    QFETCH(bool, focused);
    m_input->setText(QStringLiteral("abc"));
    (focused ? m_input : m_result)->setFocus();
    QCOMPARE(m_input->hasFocus(), focused);
    QSignalSpy reported(m_input, &QLineEdit::selectionChanged);
    m_input->SelectAllForFocus();
    m_input->setFocus(Qt::OtherFocusReason);
    QVERIFY(m_input->hasFocus());
    QCOMPARE(m_input->selectedText(), QStringLiteral("abc"));
    QCOMPARE(reported.count(), 0);
  }

 private:
  ModalWatchdog m_watchdog;
  std::unique_ptr<QWidget> m_host;
  EditControl* m_input = nullptr;
  EditControl* m_result = nullptr;
};

TORVANE_UI_TEST_MAIN(EditControlTest)
#include "edit_control_test.moc"
