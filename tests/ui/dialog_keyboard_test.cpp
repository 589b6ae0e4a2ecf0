// The calculator window and the about box driven by keys and menus: how each
// ends, the tab order, the system menu and the fields' edit menus.

#include <QContextMenuEvent>

#include "dialog_test_support.h"

namespace {

// The ways in which the endings test closes the window. The two Enter kinds are expected to give
// IDOK, the others IDCANCEL.
enum class Ending { Escape, AltF4, CloseBox, SystemMenuClose, Enter, KeypadEnter };

}  // namespace

// Lets addColumn and QFETCH carry an Ending through the test table. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Ending)

class DialogKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init and cleanup around each data row, not just around each test function, so no
  // row builds on the one before it.
  void init() { m_fixture.Init(); }
  void cleanup() { m_fixture.Cleanup(); }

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
    QTest::newRow("Enter in an input") << Ending::Enter << IDC_KP << "2" << IDOK;
    QTest::newRow("Enter in a read-only field") << Ending::Enter << IDC_INV_A2 << "2" << IDOK;
    QTest::newRow("keypad Enter in an input") << Ending::KeypadEnter << IDC_TD << "2" << IDOK;
  }

  // The inner function sets up Kp and the focus and then ends the window in the row's way; the
  // value RunModal hands back is compared with the row's result. The box record lives outside that
  // function because it is checked after the window has ended.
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
        // The menu is looked up after TrackSystemMenu has returned, so that call must not block
        // while the menu is open.
        case Ending::SystemMenuClose: {
          dlg.TrackSystemMenu(QPoint(0, 0));
          QMenu* menu = OpenPopup();
          // A failed check returns from the inner function only; the rest of the test still runs.
          QVERIFY(menu);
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

  // Fifteen Tabs walk the whole order, from Kp to the compute button, and one Shift+Tab then steps
  // back to the last field.
  void tabOrderFollowsTheTemplate() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      const int order[] = {IDC_KP,     IDC_T,      IDC_TI,     IDC_TD,     IDC_KI,
                           IDC_KD,     IDC_A0,     IDC_A1,     IDC_A2,     IDC_INV_KI,
                           IDC_INV_KD, IDC_INV_A0, IDC_INV_A1, IDC_INV_A2, IDC_COMPUTE};
      // The fields need a text first: Tab is expected to select all of it, and an empty field
      // would have nothing to show for that.
      for (int id : order) {
        if (id != IDC_COMPUTE) Field(dlg, id)->setText(QStringLiteral("12.5"));
      }
      for (int id : order) {
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dlg.GetDlgItem(id));
        if (id != IDC_COMPUTE) QCOMPARE(Field(dlg, id)->selectedText(), QStringLiteral("12.5"));
      }
      Press(Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_INV_A2));
      Press(Qt::Key_Escape);
    });
  }

  // Keys and modifiers travel as plain ints and are turned back into Qt's flags when pressed. The
  // right click row holds 0 for both, since it presses no key.
  void systemMenuOpens_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("rightClick");
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << false;
    QTest::newRow("Shift+F10 on the button") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Menu key on the button") << int(Qt::Key_Menu) << int(Qt::NoModifier) << false;
    QTest::newRow("right click on the background") << 0 << 0 << true;
  }

  void systemMenuOpens() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, rightClick);
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      // The right click and the Menu key are given as context menu events, the first sent to the
      // window itself, the second to the focused widget. The remaining rows press their keys.
      if (rightClick) {
        QWidget* w = dlg.GetSafeHwnd();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &event);
      } else if (key == Qt::Key_Menu) {
        QWidget* button = QApplication::focusWidget();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                button->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(button, &event);
      } else {
        Press(key, Qt::KeyboardModifiers(modifiers));
      }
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
      // A null active action counts as an empty text, so one comparison covers both kinds of
      // opening.
      QCOMPARE(active ? active->text() : QString(),
               rightClick ? QString() : QStringLiteral("移动(&M)"));
      menu->close();
      Press(Qt::Key_Escape);
    });
  }

  // Parentheses mark the items expected to be disabled and "-" a separator. Paste is enabled only
  // for the input with text on the clipboard, Cut and Delete only for an input with a selection,
  // while Copy also works in a read-only field. Select All is disabled once everything is
  // selected.
  void fieldsOpenTheirEditMenu_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("input, all selected, clipboard text")
        << IDC_KP << true << true
        << QStringList{"(撤消(&U))", "-",        "剪切(&T)", "复制(&C)",
                       "粘贴(&P)",   "删除(&D)", "-",        "(全选(&A))"};
    QTest::newRow("input, nothing selected, empty clipboard")
        << IDC_T << false << false
        << QStringList{"(撤消(&U))", "-",          "(剪切(&T))", "(复制(&C))",
                       "(粘贴(&P))", "(删除(&D))", "-",          "全选(&A)"};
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
      // setText also clears the field's undo history, which is why each row expects Undo to be
      // disabled.
      field->setText(QStringLiteral("1.5"));
      // The row without clipboard text sets nothing here and relies on the clipboard being empty
      // already.
      if (clipboard) QApplication::clipboard()->setText(QStringLiteral("7"));
      field->setFocus();
      // Set after the focus, so that whatever the focus change does to the selection is
      // overridden.
      selectAll ? field->selectAll() : field->deselect();
      Press(Qt::Key_F10, Qt::ShiftModifier);
      QMenu* menu = OpenPopup();
      QVERIFY(menu);
      QCOMPARE(MenuItems(menu), items);
      menu->close();
      // The Menu key and a right click open the same menu.
      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                              field->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(field, &event);
      menu = OpenPopup();
      QVERIFY(menu);
      QCOMPARE(MenuItems(menu), items);
      // Only here is Paste enabled. The whole "1.5" is selected, so the pasted "7" replaces it;
      // without the selection the text would become longer instead.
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
      // Registered before the item is chosen, because the about box stays open until something
      // ends it. The handler notes what the checks need while the box exists, then sends it
      // Escape; the checks below use only the noted values.
      WhenModal([](QWidget* w) { return w->windowTitle() == QStringLiteral("关于 Torvane"); },
                [&](QWidget* about) {
                  seen = true;
                  aboutParent = about->parentWidget();
                  aboutModal = QApplication::activeModalWidget();
                  box = about->frameGeometry();
                  QTest::keyClick(about->focusWidget() ? about->focusWidget() : about,
                                  Qt::Key_Escape);
                });
      dlg.TrackSystemMenu(mainWindow->mapToGlobal(QPoint(0, 0)));
      QMenu* menu = OpenPopup();
      QVERIFY(menu);
      if (how == 0) {
        ActionNamed(menu, kAboutItem)->trigger();
      } else if (how == 1) {
        QTest::keyClick(menu, Qt::Key_A);
      } else {
        // Alt goes down on its own first, as on a real keyboard, and must not close the menu
        // before the A arrives.
        QTest::keyPress(menu, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(menu, Qt::Key_A, Qt::AltModifier);
      }
      // Keeps processing events until the handler has run or the wait times out.
      QTRY_VERIFY(seen);
      QCOMPARE(aboutParent, mainWindow);
      // Noted while the box was open: the active modal widget must then have been something other
      // than the main window.
      QVERIFY(aboutModal != mainWindow);
      const QRect owner = mainWindow->frameGeometry();
      // One pixel is allowed because QRect::center rounds down. An owner spanning 0 to 199 has its
      // centre at 99, and a box 101 wide placed at 50 spans 50 to 150 with its centre at 100.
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
      // Modality and activation must both return to the main window before Escape is pressed to
      // end it. Both are waited for, as they may change only once further events are processed.
      QTRY_COMPARE(QApplication::activeModalWidget(), mainWindow);
      QTRY_COMPARE(QApplication::activeWindow(), mainWindow);
      Press(Qt::Key_Escape);
    });
    QVERIFY(seen);
  }

  void aboutBoxEndings_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << IDOK;
    QTest::newRow("Space on OK") << int(Qt::Key_Space) << 0 << IDOK;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << IDCANCEL;
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier) << IDCANCEL;
    // Key 0 stands for no key: the test calls close() on the window instead.
    QTest::newRow("close box") << 0 << 0 << IDCANCEL;
  }

  // Runs the about box by itself, with no main window behind it. Each row's action ends the box,
  // so no closing Escape follows as in the other tests.
  void aboutBoxEndings() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    CAboutBox about;
    const int got = RunModal(about, [&] {
      if (key == 0) {
        about.GetSafeHwnd()->close();
      } else {
        Press(key, Qt::KeyboardModifiers(modifiers));
      }
    });
    QCOMPARE(got, result);
  }

 private:
  DialogSuiteFixture m_fixture;
};

TORVANE_UI_TEST_MAIN(DialogKeyboardTest)
#include "dialog_keyboard_test.moc"
