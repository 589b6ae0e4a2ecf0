// What the calculator window refuses: a text that is not a number, a
// calculation with Kp, T or Ti zero, and edits in the read-only fields; and
// the boxes that say so.

#include "dialog_test_support.h"

// Provokes each refusal in an open calculator window and checks what the user is left with.
// ExpectBox is called before the key or click that brings up a message box, because the box opens
// and is answered within that call; the SeenBox it fills is read straight afterwards. The closing
// Escape then goes to the calculator itself, and where the result is checked, it is IDCANCEL.
class DialogRefusalsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { m_fixture.Init(); }
  // Qt Test calls this after a failed test as well, and once for each data row.
  void cleanup() { m_fixture.Cleanup(); }

  void enterWithARefusedInputKeepsTheWindow() {
    CTorvaneDlg dlg;
    SeenBox box;
    const int result = RunModal(dlg, [&] {
      TypeInputs(dlg, "2", "x", "0.5", "0.05");
      // Puts the focus on a field other than the refused one, so that its later move to IDC_T can
      // be seen.
      dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_KI));
      const QStringList before = AllTexts(dlg);
      ExpectBox(box);
      Press(Qt::Key_Return);
      QCOMPARE(box.count, 1);
      QCOMPARE(box.text, QStringLiteral("请键入一个数。"));
      QCOMPARE(box.title, QStringLiteral("Torvane"));
      QCOMPARE(box.icon, QMessageBox::Warning);
      QCOMPARE(box.owner, dlg.GetSafeHwnd());
      QCOMPARE(box.buttons, QStringList{QStringLiteral("确定")});
      QVERIFY(dlg.GetSafeHwnd()->isVisible());
      // The focus may settle only after the box has closed, hence the wait. The refused text is
      // then selected, so typing replaces it.
      QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_T));
      QCOMPARE(Field(dlg, IDC_T)->selectedText(), QStringLiteral("x"));
      QCOMPARE(AllTexts(dlg), before);
      // The "x" is still in the field: cancelling does not need valid inputs.
      Press(Qt::Key_Escape);
    });
    QCOMPARE(result, IDCANCEL);
  }

  void refusedCalculation() {
    CTorvaneDlg dlg;
    SeenBox box;
    RunModal(dlg, [&] {
      ExpectBox(box);
      // Nothing is typed first: the inputs open as "0", which is enough to have the calculation
      // refused.
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      QCOMPARE(box.count, 1);
      // The wording is compared exactly, with the two spaces before "can't".
      QCOMPARE(box.text, QStringLiteral("Kp or T or Ti  can't be =0"));
      QCOMPARE(box.icon, QMessageBox::Warning);
      QCOMPARE(box.owner, dlg.GetSafeHwnd());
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

  void readOnlyFieldsRefuseEditing() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      QLineEdit* ki = Field(dlg, IDC_KI);
      // Read-only bars the user's edits, not setText, so the test can place its own value.
      ki->setText(QStringLiteral("0.4"));
      dlg.GotoDlgCtrl(ki);
      QCOMPARE(QApplication::focusWidget(), ki);
      // Something must be on the clipboard, or the paste keys below would change nothing in an
      // editable field either.
      QApplication::clipboard()->setText(QStringLiteral("pasted"));
      // The first entry names std::pair because the element type cannot be deduced from bare
      // braces; the others take their type from it.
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
      // From position 0, Shift+End takes in all three characters of "0.4".
      Press(Qt::Key_End, Qt::ShiftModifier);
      QCOMPARE(ki->selectedText(), QStringLiteral("0.4"));
      Press(Qt::Key_C, Qt::ControlModifier);
      QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0.4"));
      QVERIFY(ki->isReadOnly());
      // An input takes whatever is typed, however long.
      const QString longText(40, u'7');
      // 43 characters, digits and letters mixed, replace the opening "0", so neither a length
      // limit nor a filter can be at work.
      Type(dlg, IDC_KP, longText + QStringLiteral("abc"));
      QCOMPARE(Text(dlg, IDC_KP), longText + QStringLiteral("abc"));
      Press(Qt::Key_Escape);
    });
  }

 private:
  DialogSuiteFixture m_fixture;
};

TORVANE_UI_TEST_MAIN(DialogRefusalsTest)
#include "dialog_refusals_test.moc"
