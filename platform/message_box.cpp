#include "message_box.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "app_strings.h"
#include "dialog_units.h"
#include "win_defs.h"

namespace {

// Room beside the title for the title bar's icon and buttons.
constexpr int kTitleBarExtra = 120;

// A box as narrow as its text would have its title cut short by the window
// manager; keep it wide enough to show the title whole.
void FitTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width =
      DeviceFontMetrics(box.font(), box).horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int AfxMessageBox(const QString& text, QWidget* owner) {
  QMessageBox box(QMessageBox::Warning, AfxGetAppTitle(), text, QMessageBox::NoButton, owner);
  QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.setTextFormat(Qt::PlainText);
  FitTitle(box);
  box.exec();
  // The owner takes input again, and the keyboard with it.
  if (owner) owner->activateWindow();
  return IDOK;
}
