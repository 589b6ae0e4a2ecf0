// The calculator window as a screen reader finds it: each field named by its
// label, the labels and fields related both ways, the button and its press.

#include <QAccessible>
#include <QLabel>

#include "dialog_test_support.h"

class DialogAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { m_fixture.Init(); }
  void cleanup() { m_fixture.Cleanup(); }

  // Each field's label, as the window shows it beside the field, is the
  // field's buddy and names it for a screen reader.
  void labelsNameTheirFields_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::newRow("Kp") << IDC_KP << "Kp=";
    QTest::newRow("T") << IDC_T << "T=";
    QTest::newRow("Ti") << IDC_TI << "Ti=";
    QTest::newRow("Td") << IDC_TD << "Td=";
    QTest::newRow("Ki") << IDC_KI << "Ki=Kp*(T/Ti)=";
    QTest::newRow("Kd") << IDC_KD << "Kd=Kp*(Td/T)=";
    QTest::newRow("a0") << IDC_A0 << "a0=Kp*(1+T/Ti+Td/T)=";
    QTest::newRow("a1, blank inside") << IDC_A1 << "a1=(-1)* Kp*(1+2*Td/T)=";
    QTest::newRow("a2") << IDC_A2 << "a2=Kp*(Td/T)=";
    QTest::newRow("1/Ki") << IDC_INV_KI << "1/Ki=";
    QTest::newRow("1/Kd") << IDC_INV_KD << "1/Kd=";
    QTest::newRow("1/a0") << IDC_INV_A0 << "1/a0=";
    QTest::newRow("1/a1") << IDC_INV_A1 << "1/a1=";
    QTest::newRow("1/a2") << IDC_INV_A2 << "1/a2=";
  }

  void labelsNameTheirFields() {
    QFETCH(int, id);
    QFETCH(QString, label);
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      QLineEdit* field = Field(dlg, id);
      QStringList buddies;
      for (QLabel* candidate : dlg.GetSafeHwnd()->findChildren<QLabel*>()) {
        if (candidate->buddy() == field) buddies << candidate->text();
      }
      QCOMPARE(buddies, QStringList{label});
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
      QVERIFY(iface);
      // Named by the label as shown: a name that differs from the label is
      // heard beside it.
      QCOMPARE(iface->text(QAccessible::Name), label);
      // A screen reader finds the label from the field and the field from it.
      const auto labelledBy = iface->relations(QAccessible::Label);
      QCOMPARE(labelledBy.size(), 1);
      QCOMPARE(labelledBy[0].first->text(QAccessible::Name), label);
      QCOMPARE(labelledBy[0].first->role(), QAccessible::StaticText);
      const auto labels = labelledBy[0].first->relations(QAccessible::Labelled);
      QCOMPARE(labels.size(), 1);
      QCOMPARE(labels[0].first, iface);
      Press(Qt::Key_Escape);
    });
  }

  // A screen reader says what a dialog opens with from its texts that label
  // no field. Before Qt 6.8 the about box is described by its three texts,
  // in order, and each is told as the box's label, so that a reader which
  // takes a loose text only from three words up reads the description,
  // every text once; from Qt 6.8 on the texts stay loose and the box has no
  // description. The calculator window's texts all label its fields: it has
  // no description.
  void dialogsAreDescribedByTheirLooseTexts() {
    CTorvaneDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    bool seen = false;
    RunModal(dlg, [&] {
      QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dlg.GetSafeHwnd());
      QCOMPARE(window->text(QAccessible::Description), QString());
      QVERIFY(window->relations(QAccessible::AllRelations).isEmpty());
      WhenModal([](QWidget* w) { return w->windowTitle() == QStringLiteral("关于 Torvane"); },
                [&](QWidget* about) {
                  seen = true;
                  const QStringList texts{QStringLiteral("Torvane 1.0 版"),
                                          QStringLiteral("PID 增量式系数计算器"),
                                          QStringLiteral("du=a0*e(n) + a1*e(n-1) + a2*e(n-2)")};
                  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(about);
                  QCOMPARE(box->role(), QAccessible::Dialog);
                  QCOMPARE(box->text(QAccessible::Name), QStringLiteral("关于 Torvane"));
                  // Told as its label, not the box as labelled by them: the
                  // texts would take the title's place.
                  QVERIFY(box->relations(QAccessible::AllRelations).isEmpty());
                  int shown = 0;
                  for (QLabel* label : about->findChildren<QLabel*>()) {
                    if (!texts.contains(label->text())) continue;
                    ++shown;
                    const auto relations = QAccessible::queryAccessibleInterface(label)->relations(
                        QAccessible::AllRelations);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
                    QCOMPARE(relations.size(), 1);
                    QCOMPARE(relations[0].first, box);
                    QCOMPARE(relations[0].second, QAccessible::Labelled);
#else
                    QVERIFY(relations.isEmpty());
#endif
                  }
                  QCOMPARE(shown, texts.size());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
                  QCOMPARE(box->text(QAccessible::Description), texts.join(u' '));
#else
                  QCOMPARE(box->text(QAccessible::Description), QString());
#endif
                  QTest::keyClick(about->focusWidget() ? about->focusWidget() : about,
                                  Qt::Key_Escape);
                });
      dlg.SendMessage(SysCommandMessage(IDM_ABOUT));
      QVERIFY(seen);
      Press(Qt::Key_Escape);
    });
    QVERIFY(seen);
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
      QTRY_COMPARE(box.count, 1);
      QCOMPARE(box.text, QStringLiteral("Kp or T or Ti  can't be =0"));
      Press(Qt::Key_Escape);
    });
  }

 private:
  DialogSuiteFixture m_fixture;
};

TORVANE_UI_TEST_MAIN(DialogAccessibilityTest)
#include "dialog_accessibility_test.moc"
