// The calculator window and the about box, driven through their keys,
// buttons and menus inside their own modal loops.

#include "torvane_dlg.h"

#include <QAccessible>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "about_box.h"
#include "field_binding.h"
#include "form_ids.h"
#include "icon.h"
#include "resource_ids.h"
#include "win_defs.h"
#include "window_test_support.h"

namespace {

// Gives null when the id is not a line edit's, as for the IDC_COMPUTE button. Most callers use the
// result unchecked, so pass only ids of edit fields.
QLineEdit* Field(const CDialog& dlg, int id) {
  return qobject_cast<QLineEdit*>(dlg.GetDlgItem(id));
}

QString Text(const CDialog& dlg, int id) {
  return Field(dlg, id)->text();
}

// Replaces a field's text as typing would.
void Type(const CDialog& dlg, int id, const QString& text) {
  QLineEdit* field = Field(dlg, id);
  // Focus comes first and the selection second, so that taking the focus cannot undo the
  // selection. With everything selected, the first key replaces the old text; without it a typed
  // "2" would join the "0" that a field starts with.
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  // Typing an empty text would send no key and leave the old text standing, so the selection is
  // deleted instead.
  if (text.isEmpty()) {
    QTest::keyClick(field, Qt::Key_Delete);
  } else {
    QTest::keyClicks(field, text);
  }
}

// The focus ends in Td, the last field typed into. A test that presses Enter afterwards moves the
// focus first, because the key acts differently in a field and on the button.
void TypeInputs(const CDialog& dlg, const char* kp, const char* t, const char* ti, const char* td) {
  Type(dlg, IDC_KP, QString::fromLatin1(kp));
  Type(dlg, IDC_T, QString::fromLatin1(t));
  Type(dlg, IDC_TI, QString::fromLatin1(ti));
  Type(dlg, IDC_TD, QString::fromLatin1(td));
}

// The texts come in the order of kFieldBindings, not in tab order. Expected lists must follow that
// order, and index i here belongs to row i of the table.
QStringList AllTexts(const CDialog& dlg) {
  QStringList texts;
  for (const FieldBinding& row : kFieldBindings) texts << Text(dlg, row.controlId);
  return texts;
}

// Fails a box that was not expected instead of leaving it open.
void RefuseBoxes(SeenBox& seen) {
  // This only arms a wait that counts the box and presses Escape in it; the failure comes when the
  // caller compares seen.count with 0. The wait keeps a reference to seen, so that object is
  // declared outside the modal run. It serves one box and then stops.
  ExpectBox(seen, Qt::Key_Escape);
}

// Null both when no popup is open and when the open popup is not a menu, so callers verify the
// result before they read it.
QMenu* OpenPopup() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Turns a menu into plain strings so that one comparison covers order, wording and enabled state.
// A separator becomes "-", and a disabled item gets parentheses: 还原(&R) reads as (还原(&R)).
QStringList MenuItems(const QMenu* menu) {
  QStringList items;
  for (const QAction* action : menu->actions()) {
    // The separator test has to come first: a separator can be enabled and have no text, and would
    // then be listed as an empty string.
    items << (action->isSeparator() ? QStringLiteral("-")
              : action->isEnabled() ? action->text()
                                    : QStringLiteral("(%1)").arg(action->text()));
  }
  return items;
}

// The match is exact, with the ampersand mnemonic and the tab and shortcut included. An absent
// item gives null, and callers trigger the result directly, so the text must be the one in the
// menu.
QAction* ActionNamed(const QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

const QString kAboutItem = QStringLiteral("关于 Torvane(&A)...");

// The menu of a window that is not minimised: Restore has nothing to do, and a window of fixed
// size offers neither Size nor Maximise. The list copies kAboutItem while it is being built, so it
// must stay below it; objects at namespace scope in one file are initialised from top to bottom.
const QStringList kMainSystemMenu = {
    QStringLiteral("(还原(&R))"),
    QStringLiteral("移动(&M)"),
    QStringLiteral("(大小(&S))"),
    QStringLiteral("最小化(&N)"),
    QStringLiteral("(最大化(&X))"),
    QStringLiteral("-"),
    QStringLiteral("关闭(&C)\tAlt+F4"),
    QStringLiteral("-"),
    kAboutItem,
};

enum class Ending { Escape, AltF4, CloseBox, SystemMenuClose, Enter, KeypadEnter };

}  // namespace

// Lets a test data column hold an Ending. The macro has to stand at global scope, which is why it
// follows the unnamed namespace instead of sitting beside the enum.
Q_DECLARE_METATYPE(Ending)

class TorvaneDlgTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each data row as well as before each plain test. The clipboard is emptied because
  // the state of a field's Paste item depends on it, and text copied by an earlier test would
  // change the expected menus.
  void init() {
    // A test whose window never closes would hang in DoModal. When the time runs out, the watchdog
    // closes popups and ends modal dialogs with -1, so the test function returns and cleanup can
    // report it.
    m_watchdog.Arm();
    QApplication::clipboard()->clear();
  }
  void cleanup() {
    // Disarm also deletes waits that never met their window. Left alive, one could fire in the
    // next test and write to variables that no longer exist.
    const QString fired = m_watchdog.Disarm();
    QVERIFY2(fired.isEmpty(), qPrintable(fired));
  }

  void startState() {
    CTorvaneDlg dlg;
    // The steps run inside the dialog's own modal loop, and RunModal returns only once the dialog
    // has ended. A failing check leaves just the lambda, not the test; RunModal then sees the
    // failure and ends the dialog with -1. Steps that pass must close the window themselves, here
    // with Escape.
    const int result = RunModal(dlg, [&] {
      QDialog* w = dlg.GetSafeHwnd();
      QCOMPARE(w->windowTitle(), QStringLiteral("w"));
      // The button has the first focus although it is last in the tab order. The tab order test
      // builds on this: its first Tab wraps round to Kp.
      QCOMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_COMPUTE));
      QCOMPARE(AllTexts(dlg), QStringList(14, QStringLiteral("0")));
      // Equal minimum and maximum sizes are what makes the window's size fixed.
      QCOMPARE(w->minimumSize(), w->maximumSize());
      // The whole type is compared because Qt::Dialog (3) contains the bit of Qt::Window (1).
      // Testing that bit alone would accept a dialog type as well.
      QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Window);
      QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
      QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
      QVERIFY(!w->parentWidget());
      QVERIFY(!w->windowIcon().isNull());
      for (const FieldBinding& row : kFieldBindings) {
        // With neither validator nor mask a field accepts any text, so a bad number is refused
        // only when the fields are read. The tests that type "abc" or "x" depend on this.
        QVERIFY(!Field(dlg, row.controlId)->validator());
        QVERIFY(Field(dlg, row.controlId)->inputMask().isEmpty());
      }
      Press(Qt::Key_Escape);
    });
    QCOMPARE(result, IDCANCEL);
  }

  void endings_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("kp");
    QTest::addColumn<int>("result");
    // A bad Kp shows that the cancel paths read no field.
    QTest::newRow("Escape reads nothing") << Ending::Escape << IDC_KP << "abc" << IDCANCEL;
    QTest::newRow("Alt+F4 reads nothing") << Ending::AltF4 << IDC_KP << "abc" << IDCANCEL;
    QTest::newRow("close box reads nothing") << Ending::CloseBox << IDC_T << "abc" << IDCANCEL;
    QTest::newRow("system menu Close")
        << Ending::SystemMenuClose << IDC_COMPUTE << "abc" << IDCANCEL;
    // Enter outside the button reads the inputs and closes with IDOK. Here they are 2, 0, 0 and 0:
    // all of them are numbers, so the read succeeds although a calculation would refuse them.
    QTest::newRow("Enter in an input") << Ending::Enter << IDC_KP << "2" << IDOK;
    QTest::newRow("Enter in a read-only field") << Ending::Enter << IDC_INV_A2 << "2" << IDOK;
    // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return. They are
    // different keys, so each needs a row of its own.
    QTest::newRow("keypad Enter in an input") << Ending::KeypadEnter << IDC_TD << "2" << IDOK;
  }
  void endings() {
    QFETCH(Ending, ending);
    QFETCH(int, focus);
    QFETCH(QString, kp);
    QFETCH(int, result);
    CTorvaneDlg dlg;
    SeenBox unexpected;
    const int got = RunModal(dlg, [&] {
      Type(dlg, IDC_KP, kp);
      dlg.GotoDlgCtrl(dlg.GetDlgItem(focus));
      // Armed before the ending is tried, because a message box runs its own loop inside the key
      // press. Without a wait already in place, nothing would close the box until the watchdog
      // fired.
      RefuseBoxes(unexpected);
      switch (ending) {
        case Ending::Escape:
          Press(Qt::Key_Escape);
          break;
        case Ending::AltF4:
          Press(Qt::Key_F4, Qt::AltModifier);
          break;
        case Ending::CloseBox:
          dlg.GetSafeHwnd()->close();
          break;
        case Ending::SystemMenuClose: {
          QMenu* menu = dlg.TrackSystemMenu(QPoint(0, 0), false);
          QVERIFY(menu);
          // The menu is handed back while the test still has control, so the item can be triggered
          // directly without aiming a mouse click at it.
          ActionNamed(menu, QStringLiteral("关闭(&C)\tAlt+F4"))->trigger();
          break;
        }
        case Ending::Enter:
          Press(Qt::Key_Return);
          break;
        case Ending::KeypadEnter:
          Press(Qt::Key_Enter, Qt::KeypadModifier);
          break;
      }
    });
    QCOMPARE(got, result);
    // Enter reads the inputs but never computes: with T and Ti still 0, a
    // computation would have been refused with a box.
    QCOMPARE(unexpected.count, 0);
  }

  void enterWithARefusedInputKeepsTheWindow() {
    CTorvaneDlg dlg;
    SeenBox box;
    const int result = RunModal(dlg, [&] {
      TypeInputs(dlg, "2", "x", "0.5", "0.05");
      // The focus is put on Ki, away from the bad field. That it is found in T afterwards then
      // shows that the refused read moved it there.
      dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_KI));
      const QStringList before = AllTexts(dlg);
      // The wait must exist before the key is pressed: Press does not return until the box has
      // closed. For the same reason the count can be checked on the very next line.
      ExpectBox(box);
      Press(Qt::Key_Return);
      QCOMPARE(box.count, 1);
      QCOMPARE(box.text, QStringLiteral("请键入一个数。"));
      QCOMPARE(box.title, QStringLiteral("Torvane"));
      QCOMPARE(box.icon, QMessageBox::Warning);
      QCOMPARE(box.owner, dlg.GetSafeHwnd());
      QCOMPARE(box.buttons, QStringList{QStringLiteral("确定")});
      QVERIFY(dlg.GetSafeHwnd()->isVisible());
      // Closing the box gives the focus back only when the platform reports the activation, so the
      // check is retried. The selected "x" then lets the user type straight over the bad text.
      QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_T));
      QCOMPARE(Field(dlg, IDC_T)->selectedText(), QStringLiteral("x"));
      QCOMPARE(AllTexts(dlg), before);
      Press(Qt::Key_Escape);
    });
    QCOMPARE(result, IDCANCEL);
  }

  void computeFromTheButton_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Enter on the focused button") << true;
    QTest::newRow("click") << false;
  }
  void computeFromTheButton() {
    QFETCH(bool, byEnter);
    CTorvaneDlg dlg;
    SeenBox unexpected;
    RunModal(dlg, [&] {
      TypeInputs(dlg, "2", "0.1", "0.5", "0.05");
      dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_COMPUTE));
      RefuseBoxes(unexpected);
      // On the button, Enter acts as a click: it computes and leaves the window open. The same key
      // in a field closes the window, as the endings test shows.
      if (byEnter) {
        Press(Qt::Key_Return);
      } else {
        QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      }
      // Worked from Kp=2, T=0.1, Ti=0.5 and Td=0.05: T/Ti is 0.2 and Td/T is 0.5. So a0 =
      // 2*(1+0.2+0.5) = 3.4, a1 = -2*(1+2*0.5) = -4, a2 and Kd are 2*0.5 = 1, and Ki is 2*0.2 =
      // 0.4. The inputs follow, then the reciprocals; 1/3.4 shows the rounding to 15 significant
      // digits.
      const QStringList expected = {"3.4",   "-4",  "1",    "1",   "0.4",
                                    "2",     "0.1", "0.05", "0.5", "0.294117647058824",
                                    "-0.25", "1",   "2.5",  "1"};
      QCOMPARE(AllTexts(dlg), expected);
      QVERIFY(dlg.GetSafeHwnd()->isVisible());
      Press(Qt::Key_Escape);
    });
    QCOMPARE(unexpected.count, 0);
  }

  void refusedCalculation() {
    CTorvaneDlg dlg;
    SeenBox box;
    RunModal(dlg, [&] {
      ExpectBox(box);
      // Nothing is typed, so the calculation meets the zeros that the window starts with.
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      QCOMPARE(box.count, 1);
      QCOMPARE(box.text, QStringLiteral("Kp or T or Ti  can't be =0"));
      QCOMPARE(box.icon, QMessageBox::Warning);
      QCOMPARE(box.owner, dlg.GetSafeHwnd());
      // A refused calculation writes no result: every field still shows the "0" it had.
      QCOMPARE(AllTexts(dlg), QStringList(14, QStringLiteral("0")));
      Press(Qt::Key_Escape);
    });
  }

  void messageBoxKeys_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
  }
  void messageBoxKeys() {
    QFETCH(int, key);
    CTorvaneDlg dlg;
    SeenBox box;
    const int result = RunModal(dlg, [&] {
      ExpectBox(box, static_cast<Qt::Key>(key));
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      QCOMPARE(box.count, 1);
      // The box's Escape is the box's own: the window stays open.
      QVERIFY(dlg.GetSafeHwnd()->isVisible());
      Press(Qt::Key_Escape);
    });
    QCOMPARE(result, IDCANCEL);
  }

  void tabOrderFollowsTheTemplate() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      // The four inputs come first, then the results, then their reciprocals, and the button last.
      // Since the focus starts on the button, the first Tab must reach Kp, and fifteen Tabs come
      // back to the button.
      const int order[] = {IDC_KP,     IDC_T,      IDC_TI,     IDC_TD,     IDC_KI,
                           IDC_KD,     IDC_A0,     IDC_A1,     IDC_A2,     IDC_INV_KI,
                           IDC_INV_KD, IDC_INV_A0, IDC_INV_A1, IDC_INV_A2, IDC_COMPUTE};
      for (int id : order) {
        // A known text of several characters makes the selection check meaningful: arriving by Tab
        // must select all of "12.5", not merely place the caret.
        if (id != IDC_COMPUTE) Field(dlg, id)->setText(QStringLiteral("12.5"));
      }
      for (int id : order) {
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dlg.GetDlgItem(id));
        if (id != IDC_COMPUTE) QCOMPARE(Field(dlg, id)->selectedText(), QStringLiteral("12.5"));
      }
      // The loop has ended on the button, so one step back must land on the last reciprocal. Qt
      // delivers Shift+Tab as Key_Backtab with Shift held.
      Press(Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_INV_A2));
      Press(Qt::Key_Escape);
    });
  }

  void readOnlyFieldsRefuseEditing() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      QLineEdit* ki = Field(dlg, IDC_KI);
      // Read-only stops the user's editing, not setText, so the test can still give the field its
      // content.
      ki->setText(QStringLiteral("0.4"));
      dlg.GotoDlgCtrl(ki);
      QCOMPARE(QApplication::focusWidget(), ki);
      // Gives the two paste keys something to insert. With an empty clipboard they would change
      // nothing even in a field that can be edited.
      QApplication::clipboard()->setText(QStringLiteral("pasted"));
      // The first element names the pair type and the braced ones take it over. Paste is tried by
      // both of its shortcuts, Ctrl+V and Shift+Insert.
      for (auto [key, mods] : {std::pair{Qt::Key_9, Qt::NoModifier},
                               {Qt::Key_Backspace, Qt::NoModifier},
                               {Qt::Key_Delete, Qt::NoModifier},
                               {Qt::Key_V, Qt::ControlModifier},
                               {Qt::Key_Insert, Qt::ShiftModifier},
                               {Qt::Key_X, Qt::ControlModifier},
                               {Qt::Key_Z, Qt::ControlModifier}}) {
        Press(key, mods);
        QCOMPARE(ki->text(), QStringLiteral("0.4"));
      }
      // Moving, selecting and copying work as in any field.
      Press(Qt::Key_Home);
      QCOMPARE(ki->cursorPosition(), 0);
      Press(Qt::Key_End, Qt::ShiftModifier);
      QCOMPARE(ki->selectedText(), QStringLiteral("0.4"));
      Press(Qt::Key_C, Qt::ControlModifier);
      // The clipboard held "pasted" until now, so finding "0.4" proves that the copy took place.
      QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0.4"));
      QVERIFY(ki->isReadOnly());
      // An input takes whatever is typed, however long.
      const QString longText(40, u'7');
      Type(dlg, IDC_KP, longText + QStringLiteral("abc"));
      QCOMPARE(Text(dlg, IDC_KP), longText + QStringLiteral("abc"));
      Press(Qt::Key_Escape);
    });
  }

  void writeLeavesEqualTextsAlone() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      TypeInputs(dlg, "2", "0.1", "0.5", "0.05");
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      // Setting a line edit's text drops its selection, so a selection that survives shows that
      // the text was not set again. The selected parts are "3." of "3.4" in a0 and ".4" of "0.4"
      // in Ki.
      Field(dlg, IDC_A0)->setSelection(0, 2);
      Field(dlg, IDC_KI)->setSelection(1, 2);
      // With Td/T now 1, a0 becomes 2*(1+0.2+1) = 4.4, while Ki = 2*0.1/0.5 stays 0.4. One
      // calculation thus covers a text that is rewritten and one that is left alone.
      Type(dlg, IDC_TD, QStringLiteral("0.1"));  // a0 changes, Ki does not
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      QCOMPARE(Text(dlg, IDC_KI), QStringLiteral("0.4"));
      QCOMPARE(Field(dlg, IDC_KI)->selectionStart(), 1);
      QCOMPARE(Field(dlg, IDC_KI)->selectedText(), QStringLiteral(".4"));
      QVERIFY(Text(dlg, IDC_A0) != QStringLiteral("3.4"));
      QVERIFY(!Field(dlg, IDC_A0)->hasSelectedText());
      Press(Qt::Key_Escape);
    });
  }

  // The write exchange shows every text from its start, whatever held the
  // caret before: a long negative result must not read as a positive one.
  void writtenTextsShowTheirStart() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      // The nineteen digits of Kp do not fit the fifteen that are shown, so it comes back in
      // exponent form, with a three-digit exponent. The results are long negative numbers too,
      // which is the case where a hidden start would mislead.
      TypeInputs(dlg, "-1234567890123456789", "0.02", "3.7", "0.0045");
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      QCOMPARE(Text(dlg, IDC_KP), QStringLiteral("-1.23456789012346e+018"));
      // Typed texts that come back in another form are set again too.
      Type(dlg, IDC_KP, QStringLiteral("123456.7890"));
      Press(Qt::Key_Tab);  // to T, its text selected
      const QStringList before = AllTexts(dlg);
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      // Td/T is 0.225, so a1 = -123456.789*1.45, about -179012.34, and its reciprocal is about
      // -5.586e-6.
      QCOMPARE(Text(dlg, IDC_INV_A1), QStringLiteral("-5.58620694738621e-006"));
      // T, Ti and Td keep their texts, and with them their carets.
      QCOMPARE(Field(dlg, IDC_T)->cursorPosition(), 4);
      const QStringList after = AllTexts(dlg);
      for (std::size_t i = 0; i < std::size(kFieldBindings); ++i) {
        const FieldBinding& row = kFieldBindings[i];
        // Only fields whose text changed were written. The others keep the caret the user left, so
        // position 0 cannot be asked of them.
        if (before[static_cast<qsizetype>(i)] == after[static_cast<qsizetype>(i)]) continue;
        QLineEdit* field = Field(dlg, row.controlId);
        const QByteArray id = QByteArray::number(row.controlId);
        QVERIFY2(field->cursorPosition() == 0, id);
        (void)field->grab();  // a field scrolls to its caret when it paints
        // The caret's position alone does not tell what is visible. Asking which character lies at
        // the left edge shows whether the field has really scrolled back to its start.
        QVERIFY2(field->cursorPositionAt(QPoint(field->contentsRect().left() + 1, 5)) == 0, id);
      }
      Press(Qt::Key_Escape);
    });
  }

  void systemMenuOpens_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("rightClick");
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << false;
    QTest::newRow("Shift+F10 on the button") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Menu key on the button") << int(Qt::Key_Menu) << int(Qt::NoModifier) << false;
    // Key and modifiers are unused in this row; the flag alone selects the branch that sends a
    // mouse event.
    QTest::newRow("right click on the background") << 0 << 0 << true;
  }
  void systemMenuOpens() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, rightClick);
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      if (rightClick) {
        QWidget* w = dlg.GetSafeHwnd();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &event);
      } else if (key == Qt::Key_Menu) {
        QWidget* button = QApplication::focusWidget();
        // The event goes to the button and carries a point inside it, yet the menu is expected at
        // the window's corner. A keyboard request must therefore not be placed by the event's
        // position.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                button->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(button, &event);
      } else {
        Press(key, Qt::KeyboardModifiers(modifiers));
      }
      // The key or event has returned with the menu still open, so it can be looked up as the
      // active popup.
      QMenu* menu = OpenPopup();
      QVERIFY(menu);
      QCOMPARE(MenuItems(menu), kMainSystemMenu);
      // The mouse's menu opens where it is, the keyboard's at the window's corner.
      const QPoint corner =
          dlg.GetSafeHwnd()->mapToGlobal(rightClick ? QPoint(5, 5) : QPoint(0, 0));
      QCOMPARE(menu->pos(), corner);
      // Opened from the keyboard, the menu starts at its first enabled item,
      // which a screen reader announces; the mouse's menu highlights nothing.
      const QAction* active = menu->activeAction();
      // Restore is disabled, which makes Move the first item that can be chosen. No active item is
      // compared as an empty string.
      QCOMPARE(active ? active->text() : QString(),
               rightClick ? QString() : QStringLiteral("移动(&M)"));
      menu->close();
      Press(Qt::Key_Escape);
    });
  }

  void fieldsOpenTheirEditMenu_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<QStringList>("items");
    // Undo is off because setting the text clears the field's history, and Select All is off
    // because everything is selected already. Cut, Copy and Delete need a selection, and Paste
    // needs clipboard text.
    QTest::newRow("input, all selected, clipboard text")
        << IDC_KP << true << true
        << QStringList{"(撤消(&U))", "-",        "剪切(&T)", "复制(&C)",
                       "粘贴(&P)",   "删除(&D)", "-",        "(全选(&A))"};
    QTest::newRow("input, nothing selected, empty clipboard")
        << IDC_T << false << false
        << QStringList{"(撤消(&U))", "-",          "(剪切(&T))", "(复制(&C))",
                       "(粘贴(&P))", "(删除(&D))", "-",          "全选(&A)"};
    // The same selection and clipboard as in the first row, but a read-only field keeps only Copy:
    // everything that would change the text is disabled.
    QTest::newRow("read-only, all selected, clipboard text")
        << IDC_INV_KD << true << true
        << QStringList{"(撤消(&U))", "-",          "(剪切(&T))", "复制(&C)",
                       "(粘贴(&P))", "(删除(&D))", "-",          "(全选(&A))"};
  }
  void fieldsOpenTheirEditMenu() {
    QFETCH(int, id);
    QFETCH(bool, selectAll);
    QFETCH(bool, clipboard);
    QFETCH(QStringList, items);
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      QLineEdit* field = Field(dlg, id);
      field->setText(QStringLiteral("1.5"));
      if (clipboard) QApplication::clipboard()->setText(QStringLiteral("7"));
      field->setFocus();
      // Done after the focus is set, so that the selection the menu sees is the one the row asks
      // for.
      selectAll ? field->selectAll() : field->deselect();
      Press(Qt::Key_F10, Qt::ShiftModifier);
      QMenu* menu = OpenPopup();
      QVERIFY(menu);
      QCOMPARE(MenuItems(menu), items);
      // Closed before the second request, so that the next lookup cannot find this menu again.
      menu->close();
      // The Menu key and a right click open the same menu.
      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                              field->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(field, &event);
      menu = OpenPopup();
      QVERIFY(menu);
      QCOMPARE(MenuItems(menu), items);
      // Only the Kp row can paste: the read-only row has clipboard text too, but its Paste is
      // disabled. All of "1.5" is selected, so "7" replaces it instead of being added.
      if (clipboard && id == IDC_KP) {
        ActionNamed(menu, QStringLiteral("粘贴(&P)"))->trigger();
        QCOMPARE(field->text(), QStringLiteral("7"));
      }
      menu->close();
      Press(Qt::Key_Escape);
    });
  }

  void aboutFromTheSystemMenu_data() {
    QTest::addColumn<int>("how");  // 0 click, 1 "A", 2 Alt+A
    QTest::newRow("click") << 0;
    QTest::newRow("A") << 1;
    QTest::newRow("Alt+A, Alt pressed first") << 2;
  }
  void aboutFromTheSystemMenu() {
    QFETCH(int, how);
    CTorvaneDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;  // as the application runs it
    bool seen = false;
    RunModal(dlg, [&] {
      QWidget* mainWindow = dlg.GetSafeHwnd();
      QWidget* aboutParent = nullptr;
      QWidget* aboutModal = nullptr;
      QRect box;
      // Armed before the menu is used, because the about box runs a modal loop of its own. Its
      // parent, modality and position are copied while it is open and checked after it has closed.
      // The title tells it from the main window, which is modal as well.
      WhenModal([](QWidget* w) { return w->windowTitle() == QStringLiteral("关于 Torvane"); },
                [&](QWidget* about) {
                  seen = true;
                  aboutParent = about->parentWidget();
                  aboutModal = QApplication::activeModalWidget();
                  box = about->frameGeometry();
                  QTest::keyClick(about->focusWidget() ? about->focusWidget() : about,
                                  Qt::Key_Escape);
                });
      QMenu* menu = dlg.TrackSystemMenu(mainWindow->mapToGlobal(QPoint(0, 0)), false);
      QVERIFY(menu);
      if (how == 0) {
        ActionNamed(menu, kAboutItem)->trigger();
      } else if (how == 1) {
        QTest::keyClick(menu, Qt::Key_A);
      } else {
        // Alt arrives as a key press of its own before the A, as from a real keyboard. The menu
        // has to stay open through it, or the A would find nothing to choose.
        QTest::keyPress(menu, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(menu, Qt::Key_A, Qt::AltModifier);
      }
      // The box may open only after the menu call has returned, so its appearance is waited for.
      QTRY_VERIFY(seen);
      QCOMPARE(aboutParent, mainWindow);
      QVERIFY(aboutModal != mainWindow);
      const QRect owner = mainWindow->frameGeometry();
      // Centres are whole pixels, so an odd and an even width cannot match exactly: a 101-pixel
      // box over a 400-pixel window is centred at 199 or 200 against 199. Hence the tolerance of
      // one pixel; the message prints both rectangles.
      QVERIFY2(qAbs(box.center().x() - owner.center().x()) <= 1 &&
                   qAbs(box.center().y() - owner.center().y()) <= 1,
               qPrintable(QStringLiteral("about at %1,%2 %3x%4 over %5,%6 %7x%8")
                              .arg(box.x())
                              .arg(box.y())
                              .arg(box.width())
                              .arg(box.height())
                              .arg(owner.x())
                              .arg(owner.y())
                              .arg(owner.width())
                              .arg(owner.height())));
      // The main window becomes modal and active again only after the box is gone. Waiting for
      // both makes sure that the closing Escape reaches it.
      QTRY_COMPARE(QApplication::activeModalWidget(), mainWindow);
      QTRY_COMPARE(QApplication::activeWindow(), mainWindow);
      Press(Qt::Key_Escape);
    });
    QVERIFY(seen);
  }

  void aboutBox() {
    CAboutBox about;
    QRect firstGeometry;
    // The same object is run twice, which shows that a finished box can be opened again with the
    // same content and in the same place.
    for (int round = 0; round < 2; ++round) {
      const int result = RunModal(about, [&] {
        QDialog* w = about.GetSafeHwnd();
        QCOMPARE(w->windowTitle(), QStringLiteral("关于 Torvane"));
        QStringList texts;
        // Labels without text are skipped, so only the words on show are compared.
        for (QLabel* label : w->findChildren<QLabel*>()) {
          if (!label->text().isEmpty()) texts << label->text();
        }
        QCOMPARE(texts, (QStringList{"Torvane 1.0 版", "PID 增量式系数计算器",
                                     "du=a0*e(n) + a1*e(n-1) + a2*e(n-2)"}));
        auto* ok = qobject_cast<QPushButton*>(about.GetDlgItem(IDOK));
        QCOMPARE(ok->text(), QStringLiteral("确定"));
        QCOMPARE(QApplication::focusWidget(), ok);
        // Both bits are masked out together and must be zero, so neither a minimise nor a maximise
        // button is allowed.
        QCOMPARE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
                 Qt::WindowFlags());
        QCOMPARE(w->minimumSize(), w->maximumSize());
        if (round == 0) firstGeometry = w->geometry();
        QCOMPARE(w->geometry(), firstGeometry);  // the same box each time
        QMenu* menu = about.TrackSystemMenu(QPoint(0, 0), false);
        QCOMPARE(MenuItems(menu), (QStringList{"移动(&M)", "关闭(&C)\tAlt+F4"}));
        menu->close();
        // The box has no minimise box, whatever the window manager offers.
        w->showMinimized();
        QTRY_VERIFY(!w->isMinimized());
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        Press(Qt::Key_Return);
      });
      QCOMPARE(result, IDOK);
    }
  }

  void aboutBoxEndings_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << IDOK;
    QTest::newRow("Space on OK") << int(Qt::Key_Space) << 0 << IDOK;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << IDCANCEL;
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier) << IDCANCEL;
    // Key 0 stands for the close box, which is tried through close() and not through a key.
    QTest::newRow("close box") << 0 << 0 << IDCANCEL;
  }
  void aboutBoxEndings() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    CAboutBox about;
    // Each row's action ends the box by itself, so no closing Escape follows; it would have no
    // window left to act on.
    const int got = RunModal(about, [&] {
      if (key == 0) {
        about.GetSafeHwnd()->close();
      } else {
        Press(key, Qt::KeyboardModifiers(modifiers));
      }
    });
    QCOMPARE(got, result);
  }

  void minimiseAndRestore() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      dlg.SendMessage(SysCommandMessage(SC_MINIMIZE));
      QVERIFY(dlg.IsIconic());
      QMenu* menu = dlg.TrackSystemMenu(QPoint(0, 0), false);
      // While minimised, the window swaps two states: Restore becomes available and Minimise does
      // not. Only the first four items are compared, as those are the ones up to Minimise.
      QCOMPARE(MenuItems(menu).mid(0, 4),
               (QStringList{"还原(&R)", "移动(&M)", "(大小(&S))", "(最小化(&N))"}));
      menu->close();
      dlg.SendMessage(SysCommandMessage(SC_RESTORE));
      QVERIFY(!dlg.IsIconic());
      // Size and maximise are not the window's to take.
      const QSize size = dlg.GetSafeHwnd()->size();
      dlg.SendMessage(SysCommandMessage(SC_MAXIMIZE));
      QVERIFY(!dlg.GetSafeHwnd()->isMaximized());
      QCOMPARE(dlg.GetSafeHwnd()->size(), size);
      // Nor when the window manager offers it anyway.
      dlg.GetSafeHwnd()->showMaximized();
      QTRY_VERIFY(!dlg.GetSafeHwnd()->isMaximized());
      QCOMPARE(dlg.GetSafeHwnd()->size(), size);
      Press(Qt::Key_Escape);
    });
  }

  void minimisedPaintDrawsTheIconCentred() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      QDialog* w = dlg.GetSafeHwnd();
      dlg.SendMessage(SysCommandMessage(SC_MINIMIZE));
      QVERIFY(dlg.IsIconic());
      QImage image(w->size(), QImage::Format_ARGB32);
      // Magenta marks every pixel that painting leaves untouched, so a gap in the background shows
      // up in the comparison.
      image.fill(Qt::magenta);
      // Without the flag for children only the window's own painting is drawn, and the fields and
      // labels cannot cover the icon.
      w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
      const int cx = GetSystemMetrics(SM_CXICON);
      const int cy = GetSystemMetrics(SM_CYICON);
      // Adding 1 rounds an odd remainder up: for a 32-pixel icon, width 100 gives 69/2 = 34 and
      // width 101 gives 70/2 = 35. The expected picture needs exactly this rounding, since the
      // images are compared pixel by pixel.
      const int x = (w->width() - cx + 1) / 2;
      const int y = (w->height() - cy + 1) / 2;
      QImage expected(w->size(), QImage::Format_ARGB32);
      expected.fill(w->palette().window().color());
      {
        // The inner block ends the painter before the image is compared, so that all drawing is
        // finished.
        QPainter painter(&expected);
        painter.drawPixmap(x, y, w->windowIcon().pixmap(cx, cy));
      }
      QCOMPARE(image, expected);
      dlg.SendMessage(SysCommandMessage(SC_RESTORE));
      // Not minimised, the window paints its plain background only.
      image.fill(Qt::magenta);
      w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
      // This is the middle of the area where the icon was drawn, so plain background colour there
      // means that no icon was painted.
      QCOMPARE(image.pixelColor(x + cx / 2, y + cy / 2), w->palette().window().color());
      Press(Qt::Key_Escape);
    });
  }

  void queryDragIconIsTheAppIcon() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      const LRESULT icon = dlg.SendMessage(PlainMessage(WM_QUERYDRAGICON));
      QVERIFY(icon != 0);
      // The icon the window manager shows for the window.
      QCOMPARE(reinterpret_cast<HICON>(icon)->cacheKey(),
               dlg.GetSafeHwnd()->windowIcon().cacheKey());
      Press(Qt::Key_Escape);
    });
  }

  // Each field's label, as the window shows it beside the field, is the
  // field's buddy and names it for a screen reader.
  void labelsNameTheirFields_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::newRow("Kp") << IDC_KP << "Kp="
                        << "Kp";
    QTest::newRow("T") << IDC_T << "T="
                       << "T";
    QTest::newRow("Ti") << IDC_TI << "Ti="
                        << "Ti";
    QTest::newRow("Td") << IDC_TD << "Td="
                        << "Td";
    QTest::newRow("Ki") << IDC_KI << "Ki=Kp*(T/Ti)="
                        << "Ki=Kp*(T/Ti)";
    QTest::newRow("Kd") << IDC_KD << "Kd=Kp*(Td/T)="
                        << "Kd=Kp*(Td/T)";
    QTest::newRow("a0") << IDC_A0 << "a0=Kp*(1+T/Ti+Td/T)="
                        << "a0=Kp*(1+T/Ti+Td/T)";
    // The name is the label without its closing equals sign; the blank inside the formula has to
    // survive in both.
    QTest::newRow("a1, blank inside") << IDC_A1 << "a1=(-1)* Kp*(1+2*Td/T)="
                                      << "a1=(-1)* Kp*(1+2*Td/T)";
    QTest::newRow("a2") << IDC_A2 << "a2=Kp*(Td/T)="
                        << "a2=Kp*(Td/T)";
    QTest::newRow("1/Ki") << IDC_INV_KI << "1/Ki="
                          << "1/Ki";
    QTest::newRow("1/Kd") << IDC_INV_KD << "1/Kd="
                          << "1/Kd";
    QTest::newRow("1/a0") << IDC_INV_A0 << "1/a0="
                          << "1/a0";
    QTest::newRow("1/a1") << IDC_INV_A1 << "1/a1="
                          << "1/a1";
    QTest::newRow("1/a2") << IDC_INV_A2 << "1/a2="
                          << "1/a2";
  }
  void labelsNameTheirFields() {
    QFETCH(int, id);
    QFETCH(QString, label);
    QFETCH(QString, name);
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      QLineEdit* field = Field(dlg, id);
      QStringList buddies;
      for (QLabel* candidate : dlg.GetSafeHwnd()->findChildren<QLabel*>()) {
        if (candidate->buddy() == field) buddies << candidate->text();
      }
      // Comparing the whole list also fails when a second label claims the same field or when none
      // does.
      QCOMPARE(buddies, QStringList{label});
      QCOMPARE(field->accessibleName(), name);
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
      QVERIFY(iface);
      QCOMPARE(iface->text(QAccessible::Name), name);
      // A screen reader finds the label from the field and the field from it.
      const auto labelledBy = iface->relations(QAccessible::Label);
      QCOMPARE(labelledBy.size(), 1);
      QCOMPARE(labelledBy[0].first->text(QAccessible::Name), label);
      QCOMPARE(labelledBy[0].first->role(), QAccessible::StaticText);
      const auto labels = labelledBy[0].first->relations(QAccessible::Labelled);
      QCOMPARE(labels.size(), 1);
      // Qt keeps one accessible interface for each object, so comparing pointers is enough to show
      // that the relation leads back to the same field.
      QCOMPARE(labels[0].first, iface);
      Press(Qt::Key_Escape);
    });
  }

  void buttonIsNamedByItsText() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      QAccessibleInterface* button =
          QAccessible::queryAccessibleInterface(dlg.GetDlgItem(IDC_COMPUTE));
      QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Torvane Data"));
      QCOMPARE(button->role(), QAccessible::Button);
      QCOMPARE(QAccessible::queryAccessibleInterface(dlg.GetSafeHwnd())->role(),
               QAccessible::Dialog);
      // Its press action is a click: the zeros are refused.
      QAccessibleActionInterface* actions = button->actionInterface();
      QVERIFY(actions &&
              actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
      SeenBox box;
      ExpectBox(box);
      actions->doAction(QAccessibleActionInterface::pressAction());
      // The accessible press may click the button only after doAction has returned, so the box is
      // waited for instead of being checked at once.
      QTRY_COMPARE(box.count, 1);
      QCOMPARE(box.text, QStringLiteral("Kp or T or Ti  can't be =0"));
      Press(Qt::Key_Escape);
    });
  }

 private:
  // Shared by all tests of the class: init arms it afresh and cleanup stops it, so each data row
  // gets its full time.
  ModalWatchdog m_watchdog;
};

TORVANE_UI_TEST_MAIN(TorvaneDlgTest)
#include "torvane_dlg_test.moc"
