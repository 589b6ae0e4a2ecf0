#pragma once

// What the calculator window's suites share: its fields by control id, typing
// into them, their texts in table order, and the menus it opens.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include "about_box.h"
#include "dialog.h"
#include "field_binding.h"
#include "form_ids.h"
#include "resource_ids.h"
#include "torvane_dlg.h"
#include "win_defs.h"
#include "window_test_support.h"

QLineEdit* Field(const CDialog& dlg, int id);
QString Text(const CDialog& dlg, int id);

// Replaces a field's text as typing would.
void Type(const CDialog& dlg, int id, const QString& text);
void TypeInputs(const CDialog& dlg, const char* kp, const char* t, const char* ti, const char* td);

// The fourteen texts in the field table's order.
QStringList AllTexts(const CDialog& dlg);

// Fails a box that was not expected instead of leaving it open.
void RefuseBoxes(SeenBox& seen);

// The popup menu open now, or nullptr.
QMenu* OpenPopup();
// Each item's text, "-" for a separator, a disabled one in brackets.
QStringList MenuItems(const QMenu* menu);
QAction* ActionNamed(const QMenu* menu, const QString& text);

extern const QString kAboutItem;
// The calculator window's system menu as it opens, the window not minimised.
extern const QStringList kMainSystemMenu;

// Arms the modal watchdog and empties the clipboard before each test, and
// fails a test that left a modal window waiting.
class DialogSuiteFixture {
 public:
  void Init();
  void Cleanup();

 private:
  ModalWatchdog m_watchdog;
};
