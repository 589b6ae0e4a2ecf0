#include "dialog_builder.h"

#include <QLabel>
#include <QPushButton>

#include "dialog_units.h"
#include "edit_control.h"
#include "icon.h"
#include "resource_ids.h"
#include "static_text_group.h"
#include "window_styles.h"

namespace {

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

QWidget* NewControl(const ControlTemplate& control, QWidget& parent) {
  switch (control.kind) {
    case ControlKind::PushButton: {
      auto* button = new QPushButton(Utf8(control.text), &parent);
      // Enter is the dialog's business: it clicks the focused button only.
      button->setAutoDefault(false);
      button->setDefault((control.style & BS_DEFPUSHBUTTON) != 0);
      button->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
      return button;
    }
    case ControlKind::StaticText: {
      auto* label = new QLabel(&parent);
      label->setTextFormat(Qt::PlainText);
      label->setText(Utf8(control.text));
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(true);
      return label;
    }
    case ControlKind::StaticIcon: {
      auto* label = new QLabel(&parent);
      if (IconHandle icon = LoadIconResource(control.iconId)) {
        label->setPixmap(icon->pixmap(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
      }
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case ControlKind::Edit:
      return new EditControl((control.style & ES_READONLY) != 0, &parent);
  }
  return nullptr;
}

// Each label that names a field becomes its buddy, and so the field's
// accessible name, its text as shown ("Kp=" names the field "Kp="), so that a
// screen reader announces the field by its label. A name other than the
// label's text would be heard beside it, by readers that say a field's label
// and then its name where the two differ.
void LinkLabels(const DialogTemplate& dialog, const std::vector<DialogControl>& controls) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const int fieldId = dialog.controls[i].labels;
    if (fieldId == IDC_STATIC) continue;
    auto* label = qobject_cast<QLabel*>(controls[i].widget);
    for (const DialogControl& field : controls) {
      if (field.id == fieldId && label) label->setBuddy(field.widget);
    }
  }
}

}  // namespace

Qt::WindowFlags WindowFlagsFor(const DialogTemplate& dialog, bool owned) {
  Qt::WindowFlags flags = (owned && !(dialog.exStyle & WS_EX_APPWINDOW)) ? Qt::Dialog : Qt::Window;
  flags |= Qt::CustomizeWindowHint;
  if ((dialog.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (dialog.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (dialog.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (dialog.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

std::vector<DialogControl> BuildDialog(const DialogTemplate& dialog, QWidget& window, bool owned) {
  window.setWindowFlags(WindowFlagsFor(dialog, owned));
  window.setWindowTitle(Utf8(dialog.caption));
  const QFont font = TemplateFont(dialog);
  window.setFont(font);
  const DialogBaseUnits base = BaseUnitsOf(font, window);
  const QRect client = MapDialogRect(dialog.x, dialog.y, dialog.cx, dialog.cy, base);
  if (!(dialog.style & WS_THICKFRAME)) window.setFixedSize(client.size());

  std::vector<DialogControl> controls;
  controls.reserve(dialog.controlCount);
  for (std::size_t i = 0; i < dialog.controlCount; ++i) {
    const ControlTemplate& control = dialog.controls[i];
    QWidget* widget = NewControl(control, window);
    widget->setGeometry(MapDialogRect(control.x, control.y, control.cx, control.cy, base));
    if (control.kind == ControlKind::StaticIcon) {
      // An icon control takes the icon's own size.
      widget->resize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    }
    controls.push_back(DialogControl{control.id, widget});
  }
  LinkLabels(dialog, controls);
  GroupLooseTexts(window, controls);
  return controls;
}
