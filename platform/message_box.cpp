#include "message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "app_title.h"
#include "win_defs.h"

int AfxMessageBox(const QString& text, QWidget* owner) {
  QMessageBox box(QMessageBox::Warning, AfxGetAppTitle(), text, QMessageBox::NoButton, owner);
  QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  // The owner takes input again, and the keyboard with it.
  if (owner) owner->activateWindow();
  return IDOK;
}
