#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <vector>

#include "dialog_builder.h"

class QLabel;

// The static texts of a dialog that label no field (an about box's name,
// version, notice and formula), gathered in one group: a widget around them
// that draws nothing and takes no input, so the dialog looks and answers the
// mouse as before. Screen readers are told of the group as one static text,
// its texts in order, and of each text in it as the group's label
// (accessible_controls.cpp).
//
// A screen reader announces a dialog as it opens by its title and then the
// loose texts in it, but Orca takes a loose text there only from three words
// up: a short line ("PID 增量式系数计算器", two words by its blanks) would
// never be heard. The group's text is long enough, and the texts in it,
// labelling the group, are not loose: each is heard once, in order. (A
// description of the dialog would not do: Orca 43 reads it only where no
// loose text qualifies, and Orca 48 reads it twice.)
class StaticTextGroup final : public QWidget {
  Q_OBJECT

 public:
  explicit StaticTextGroup(QWidget& window);

  // The texts in the group, in template order.
  QList<QLabel*> Texts() const;
  // Those texts, a blank between each two.
  QString Text() const;
};

// Moves the window's static texts that label no field into a group, where
// there are any, put in the first one's place among the controls; each
// stays where it is drawn.
void GroupLooseTexts(QWidget& window, const std::vector<DialogControl>& controls);
