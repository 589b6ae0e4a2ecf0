/*
 * Gathers a window's loose text labels into one child widget that can give their joined text.
 * GroupLooseTexts picks the labels, places the group among the controls, then moves the labels
 * into it.
 */
#include "static_text_group.h"

#include <QLabel>
#include <QStringList>

StaticTextGroup::StaticTextGroup(QWidget& window) : QWidget(&window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<QLabel*> StaticTextGroup::Texts() const {
  return findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

QString StaticTextGroup::Text() const {
  QStringList texts;
  for (const QLabel* label : Texts()) texts << label->text();
  return texts.join(u' ');
}

void GroupLooseTexts(QWidget& window, const std::vector<DialogControl>& controls) {
  QList<QLabel*> loose;
  QRect around;
  for (const DialogControl& control : controls) {
    auto* label = qobject_cast<QLabel*>(control.widget);
    // A label with a buddy, a picture or no text stays where it is.
    if (!label || label->buddy() || !label->pixmap().isNull() || label->text().isEmpty()) continue;
    loose << label;
    around = around.united(label->geometry());
  }
  if (loose.isEmpty()) return;
  auto* group = new StaticTextGroup(window);
  group->setGeometry(around);
  // In the first text's place among the controls, which is the order a
  // screen reader walks them in: the texts after it come along with it.
  for (auto control = controls.begin(); control != controls.end(); ++control) {
    if (control->widget != loose.first()) continue;
    // This must precede the reparenting below, since stackUnder needs siblings and the next
    // control may itself be a loose text.
    if (++control != controls.end()) group->stackUnder(control->widget);
    break;
  }
  for (QLabel* label : loose) {
    // With the group at (10, 20), a label at (30, 20) moves to (20, 0).
    const QRect at = label->geometry().translated(-around.topLeft());
    label->setParent(group);
    label->setGeometry(at);
    // setParent hides the label, so it is shown again.
    label->show();
  }
  group->show();
}
