/*
 * Drives the calculator's fields by key presses and turns its fields and menus into string lists
 * that a test compares in one step. Field finds the line edit behind a control id, and the other
 * field helpers build on it. The fixture's Init and Cleanup go round each test.
 */
#include "dialog_test_support.h"

QLineEdit* Field(const CDialog& dlg, int id) {
  // Gives nullptr when the control is not a line edit; Text and Type use the result unchecked, so
  // they need a field's id.
  return qobject_cast<QLineEdit*>(dlg.GetDlgItem(id));
}

QString Text(const CDialog& dlg, int id) {
  return Field(dlg, id)->text();
}

void Type(const CDialog& dlg, int id, const QString& text) {
  QLineEdit* field = Field(dlg, id);
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  // Typing an empty text sends no key, so the selected text has to be deleted instead.
  if (text.isEmpty()) {
    QTest::keyClick(field, Qt::Key_Delete);
  } else {
    QTest::keyClicks(field, text);
  }
}

void TypeInputs(const CDialog& dlg, const char* kp, const char* t, const char* ti, const char* td) {
  Type(dlg, IDC_KP, QString::fromLatin1(kp));
  Type(dlg, IDC_T, QString::fromLatin1(t));
  Type(dlg, IDC_TI, QString::fromLatin1(ti));
  Type(dlg, IDC_TD, QString::fromLatin1(td));
}

QStringList AllTexts(const CDialog& dlg) {
  QStringList texts;
  for (const FieldBinding& row : kFieldBindings) texts << Text(dlg, row.controlId);
  return texts;
}

void RefuseBoxes(SeenBox& seen) {
  ExpectBox(seen, Qt::Key_Escape);
}

QMenu* OpenPopup() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList MenuItems(const QMenu* menu) {
  QStringList items;
  for (const QAction* action : menu->actions()) {
    items << (action->isSeparator() ? QStringLiteral("-")
              : action->isEnabled() ? action->text()
                                    : QStringLiteral("(%1)").arg(action->text()));
  }
  return items;
}

QAction* ActionNamed(const QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    // The text must match in full, with its "&" and any tab and shortcut.
    if (action->text() == text) return action;
  }
  return nullptr;
}

// Stands before kMainSystemMenu, which copies it: globals in one source file are initialised from
// top to bottom.
const QString kAboutItem = QStringLiteral("关于 Torvane(&A)...");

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

void DialogSuiteFixture::Init() {
  m_watchdog.Arm();
  QApplication::clipboard()->clear();
}

void DialogSuiteFixture::Cleanup() {
  const QString fired = m_watchdog.Disarm();
  QVERIFY2(fired.isEmpty(), qPrintable(fired));
}
