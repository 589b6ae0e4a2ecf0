#include "accessible_controls.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "accessible_line_edit.h"
#include "dialog_window.h"
#include "edit_control.h"
#include "static_text_group.h"

namespace {

// A screen keeps its origin in both kinds of pixels; only distances from it
// scale.
QPoint ScreenOrigin(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return screen ? screen->geometry().topLeft() : QPoint();
}

QRect ToScreenPixels(const QWidget& widget, const QRect& rect) {
  const qreal ratio = widget.devicePixelRatioF();
  if (ratio == 1.0 || rect.isNull()) return rect;
  const QPointF origin(ScreenOrigin(widget));
  const QPointF topLeft = (QPointF(rect.topLeft()) - origin) * ratio + origin;
  const QPointF bottomRight =
      (QPointF(rect.topLeft() + QPoint(rect.width(), rect.height())) - origin) * ratio + origin;
  return QRect(topLeft.toPoint(), bottomRight.toPoint() - QPoint(1, 1));
}

QPoint FromScreenPixels(const QWidget& widget, const QPoint& point) {
  const qreal ratio = widget.devicePixelRatioF();
  if (ratio == 1.0) return point;
  const QPointF origin(ScreenOrigin(widget));
  return ((QPointF(point) - origin) / ratio + origin).toPoint();
}

// Every interface here reports where its widget is drawn in the screen's
// pixels, and takes points in them.
class ScreenPixelsWidget : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  QRect rect() const override { return ToScreenPixels(*widget(), QAccessibleWidget::rect()); }
};

QString StripMnemonic(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') text.remove(i, 1);  // "&&" leaves one "&"
  }
  return text;
}

using Relations = QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>;

// A message box's message is the description of the box.
//
// A screen reader announces an alert by its title and then what it is about:
// its description, or failing that the loose labels in it. Some readers take
// a loose label only when it holds several words, and to them a short
// message ("请键入一个数。", with no blank in it) is one word, so the box would
// be announced by its title alone. Others read the loose labels first and the
// description after them, so a description beside a loose label is heard
// twice. Told by the relations that the label is the box's description, each
// reads the message once, as the description. Qt can tell these relations
// only from 6.8 on; before it the label stays loose, as the readers of those
// systems expect, and the box has no description.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

// The label that shows a message box's text.
QLabel* MessageLabel(const QMessageBox& box) {
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (label->text() == box.text()) return label;
  }
  return nullptr;
}

QString MessageDescription(const QMessageBox& box) {
  return box.text();
}

// The box is described by its message.
void AddMessageRelation(const QMessageBox& box, QAccessible::Relation match, Relations& relations) {
  if (!(match & QAccessible::DescriptionFor)) return;
  if (QLabel* label = MessageLabel(box)) {
    if (QAccessibleInterface* message = QAccessible::queryAccessibleInterface(label))
      relations.append({message, QAccessible::DescriptionFor});
  }
}

// The message describes its box.
void AddMessageRelation(QLabel& label, QAccessible::Relation match, Relations& relations) {
  if (!(match & QAccessible::Described)) return;
  auto* box = qobject_cast<QMessageBox*>(label.parentWidget());
  if (!box || MessageLabel(*box) != &label) return;
  if (QAccessibleInterface* described = QAccessible::queryAccessibleInterface(box))
    relations.append({described, QAccessible::Described});
}

#else

QString MessageDescription(const QMessageBox&) {
  return {};
}
void AddMessageRelation(const QMessageBox&, QAccessible::Relation, Relations&) {}
void AddMessageRelation(QLabel&, QAccessible::Relation, Relations&) {}

#endif

// A text of a group is told as the group's label.
void AddGroupRelation(QLabel& label, QAccessible::Relation match, Relations& relations) {
  if (!(match & QAccessible::Labelled)) return;
  auto* group = qobject_cast<StaticTextGroup*>(label.parentWidget());
  if (!group) return;
  if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(group))
    relations.append({labelled, QAccessible::Labelled});
}

// A group of a dialog's loose texts (static_text_group.h): one static text,
// its texts in order. It tells no relation of its own: to a screen reader
// it is a loose text itself.
class AccessibleTextGroup final : public ScreenPixelsWidget {
 public:
  explicit AccessibleTextGroup(StaticTextGroup* group)
      : ScreenPixelsWidget(group, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<StaticTextGroup*>(widget())->Text();
    return ScreenPixelsWidget::text(t);
  }
};

// A static text, or a static icon: named by its text, the label of the field
// it is the buddy of, the description of the message box whose text it
// shows, and the label of the group of texts it is in.
class AccessibleStatic final : public ScreenPixelsWidget {
 public:
  explicit AccessibleStatic(QLabel* label)
      : ScreenPixelsWidget(
            label, label->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      const QString text = Label()->text();
      return Label()->buddy() ? StripMnemonic(text) : text;
    }
    return ScreenPixelsWidget::text(t);
  }

  Relations relations(QAccessible::Relation match) const override {
    auto relations = ScreenPixelsWidget::relations(match);
    if ((match & QAccessible::Labelled) && Label()->buddy()) {
      if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Label()->buddy()))
        relations.append({field, QAccessible::Labelled});
    }
    AddMessageRelation(*Label(), match, relations);
    AddGroupRelation(*Label(), match, relations);
    return relations;
  }

 private:
  QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// A push button: named by its text, pressed by its action.
class AccessibleButton final : public ScreenPixelsWidget {
 public:
  explicit AccessibleButton(QPushButton* button) : ScreenPixelsWidget(button, QAccessible::Button) {
    addControllingSignal(QStringLiteral("clicked(bool)"));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return StripMnemonic(Button()->text());
    if (t == QAccessible::Accelerator) {
      return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
    }
    return ScreenPixelsWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = ScreenPixelsWidget::state();
    state.pressed = Button()->isDown();
    state.defaultButton = Button()->isDefault();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + ScreenPixelsWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (Button()->isEnabled()) Button()->animateClick();
      return;
    }
    ScreenPixelsWidget::doAction(name);
  }

 private:
  QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
};

// An edit control: an input is editable, a read-only field read only; both
// keep their text, caret and selection.
class AccessibleEditControl final : public ScreenPixelsWidget, public LineEditText {
 public:
  explicit AccessibleEditControl(EditControl* edit)
      : ScreenPixelsWidget(edit, QAccessible::EditableText), LineEditText(*edit) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Edit()->text();
    return ScreenPixelsWidget::text(t);
  }
  using LineEditText::text;

  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      ScreenPixelsWidget::setText(t, text);
    } else if (!Edit()->isReadOnly()) {
      Edit()->setText(text);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = ScreenPixelsWidget::state();
    if (Edit()->isReadOnly()) {
      state.readOnly = true;
    } else {
      state.editable = true;
    }
    state.selectableText = true;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface && !Edit()->isReadOnly()) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return ScreenPixelsWidget::interface_cast(t);
  }

 protected:
  QRect ToReader(const QRect& global) const override { return ToScreenPixels(*Edit(), global); }
  QPoint FromReader(const QPoint& point) const override { return FromScreenPixels(*Edit(), point); }

 private:
  EditControl* Edit() const { return static_cast<EditControl*>(widget()); }
};

// A message box (message_box.h): named by its title, its text the value, and
// described by its message.
class AccessibleMessageBox final : public ScreenPixelsWidget {
 public:
  explicit AccessibleMessageBox(QMessageBox* box)
      : ScreenPixelsWidget(box, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->text();
    if (t == QAccessible::Name) {
      const QString title = ScreenPixelsWidget::text(t);
      return title.isEmpty() ? Box()->text() : title;
    }
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
      return MessageDescription(*Box());
    return ScreenPixelsWidget::text(t);
  }

  Relations relations(QAccessible::Relation match) const override {
    auto relations = ScreenPixelsWidget::relations(match);
    AddMessageRelation(*Box(), match, relations);
    return relations;
  }

 private:
  QMessageBox* Box() const { return static_cast<QMessageBox*>(widget()); }
};

// Asked about each class of an object, most derived first. Every window of
// the program is the platform's, a dialog or a message box, so every label
// and button is one of theirs; a message box makes its buttons before it
// takes them in, so their parent cannot tell.
QAccessibleInterface* DialogInterface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String(EditControl::staticMetaObject.className())) {
    auto* edit = qobject_cast<EditControl*>(object);
    return edit ? new AccessibleEditControl(edit) : nullptr;
  }
  if (className == QLatin1String("QDialog") && dynamic_cast<DialogWindow*>(widget)) {
    return new ScreenPixelsWidget(widget, QAccessible::Dialog);
  }
  if (className == QLatin1String(StaticTextGroup::staticMetaObject.className())) {
    return new AccessibleTextGroup(static_cast<StaticTextGroup*>(widget));
  }
  if (className == QLatin1String("QMessageBox")) {
    return new AccessibleMessageBox(static_cast<QMessageBox*>(widget));
  }
  if (className == QLatin1String("QDialogButtonBox")) {
    return new ScreenPixelsWidget(widget, QAccessible::Grouping);
  }
  if (className == QLatin1String("QPushButton")) {
    return new AccessibleButton(static_cast<QPushButton*>(widget));
  }
  if (className == QLatin1String("QLabel")) {
    return new AccessibleStatic(static_cast<QLabel*>(widget));
  }
  return nullptr;
}

}  // namespace

void InstallDialogAccessibility() {
  // Qt keeps each factory once, and asks the last installed first.
  QAccessible::installFactory(&DialogInterface);
}
