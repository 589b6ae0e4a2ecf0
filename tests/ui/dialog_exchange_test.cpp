// The compute click between the fields and the record: the texts it writes,
// the equal texts it leaves alone, and where written texts show from.

#include "dialog_test_support.h"

class DialogExchangeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { m_fixture.Init(); }
  void cleanup() { m_fixture.Cleanup(); }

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
      if (byEnter) {
        Press(Qt::Key_Return);
      } else {
        QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      }
      const QStringList expected = {"3.4",   "-4",  "1",    "1",   "0.4",
                                    "2",     "0.1", "0.05", "0.5", "0.294117647058824",
                                    "-0.25", "1",   "2.5",  "1"};
      QCOMPARE(AllTexts(dlg), expected);
      QVERIFY(dlg.GetSafeHwnd()->isVisible());
      Press(Qt::Key_Escape);
    });
    QCOMPARE(unexpected.count, 0);
  }

  void writeLeavesEqualTextsAlone() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      TypeInputs(dlg, "2", "0.1", "0.5", "0.05");
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      Field(dlg, IDC_A0)->setSelection(0, 2);
      Field(dlg, IDC_KI)->setSelection(1, 2);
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
      TypeInputs(dlg, "-1234567890123456789", "0.02", "3.7", "0.0045");
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      QCOMPARE(Text(dlg, IDC_KP), QStringLiteral("-1.23456789012346e+018"));
      // Typed texts that come back in another form are set again too.
      Type(dlg, IDC_KP, QStringLiteral("123456.7890"));
      Press(Qt::Key_Tab);  // to T, its text selected
      const QStringList before = AllTexts(dlg);
      QTest::mouseClick(dlg.GetDlgItem(IDC_COMPUTE), Qt::LeftButton);
      QCOMPARE(Text(dlg, IDC_INV_A1), QStringLiteral("-5.58620694738621e-006"));
      // T, Ti and Td keep their texts, and with them their carets.
      QCOMPARE(Field(dlg, IDC_T)->cursorPosition(), 4);
      const QStringList after = AllTexts(dlg);
      for (std::size_t i = 0; i < std::size(kFieldBindings); ++i) {
        const FieldBinding& row = kFieldBindings[i];
        if (before[static_cast<qsizetype>(i)] == after[static_cast<qsizetype>(i)]) continue;
        QLineEdit* field = Field(dlg, row.controlId);
        const QByteArray id = QByteArray::number(row.controlId);
        QVERIFY2(field->cursorPosition() == 0, id);
        (void)field->grab();  // a field scrolls to its caret when it paints
        QVERIFY2(field->cursorPositionAt(QPoint(field->contentsRect().left() + 1, 5)) == 0, id);
      }
      Press(Qt::Key_Escape);
    });
  }

 private:
  DialogSuiteFixture m_fixture;
};

TORVANE_UI_TEST_MAIN(DialogExchangeTest)
#include "dialog_exchange_test.moc"
