// The calculator window as a screen reader finds it: each field named by its
// label, the labels and fields related both ways, the button and its press.

#include <QAccessible>
#include <QLabel>

#include "dialog_test_support.h"
#include "dialog_units.h"
#include "static_text_group.h"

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

  // A dialog's texts that label no field are one static text to a screen
  // reader, all of them in order, and each text in it is told as its label,
  // so that a reader which takes a dialog's loose texts only from three
  // words up hears every one once, the two-word notice line too. Where each
  // is drawn stays as the template says. The calculator window's texts all
  // label its fields: it has no group.
  void looseTextsAreOneTextToAScreenReader() {
    CTorvaneDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    bool seen = false;
    RunModal(dlg, [&] {
      QVERIFY(dlg.GetSafeHwnd()->findChildren<StaticTextGroup*>().isEmpty());
      WhenModal([](QWidget* w) { return w->windowTitle() == QStringLiteral("关于 Torvane"); },
                [&](QWidget* about) {
                  seen = true;
                  const QStringList texts{QStringLiteral("Torvane 1.0 版"),
                                          QStringLiteral("PID 增量式系数计算器"),
                                          QStringLiteral("du=a0*e(n) + a1*e(n-1) + a2*e(n-2)")};
                  const QList<QRect> drawnAt{QRect(40, 10, 119, 8), QRect(40, 25, 119, 8),
                                             QRect(38, 85, 155, 16)};
                  const auto groups = about->findChildren<StaticTextGroup*>();
                  QCOMPARE(groups.size(), 1);
                  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(about);
                  QAccessibleInterface* group = QAccessible::queryAccessibleInterface(groups[0]);
                  QCOMPARE(group->parent(), box);
                  // In the first text's place, after the icon, before the button.
                  QCOMPARE(box->indexOfChild(group), 1);
                  QCOMPARE(box->childCount(), 3);
                  QCOMPARE(group->role(), QAccessible::StaticText);
                  QCOMPARE(group->text(QAccessible::Name), texts.join(u' '));
                  QVERIFY(group->relations(QAccessible::AllRelations).isEmpty());
                  QCOMPARE(group->childCount(), texts.size());
                  const DialogBaseUnits base = BaseUnitsOf(about->font(), *about);
                  for (int i = 0; i < texts.size(); ++i) {
                    QAccessibleInterface* text = group->child(i);
                    QCOMPARE(text->text(QAccessible::Name), texts[i]);
                    const auto relations = text->relations(QAccessible::AllRelations);
                    QCOMPARE(relations.size(), 1);
                    QCOMPARE(relations[0].first, group);
                    QCOMPARE(relations[0].second, QAccessible::Labelled);
                    const QRect rect = drawnAt[i];
                    auto* label = static_cast<QWidget*>(text->object());
                    QCOMPARE(QRect(label->mapTo(about, QPoint(0, 0)), label->size()),
                             MapDialogRect(rect.x(), rect.y(), rect.width(), rect.height(), base));
                  }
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
