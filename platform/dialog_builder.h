#pragma once

#include <QWidget>
#include <vector>

#include "dialog_template.h"

// One control of a built dialog, in template order.
struct DialogControl {
  int id;
  QWidget* widget;
};

// Lays out the window from its template: caption, font, window kind and
// fixed client size, then every control in template order (which makes it
// the tab order), each placed in dialog units of the template's font. A
// label whose row names a field becomes that field's buddy and names it;
// the static texts that label no field are gathered in a group for screen
// readers (static_text_group.h).
// An owned window is a dialog of its owner; one without owner, or with the
// application-window style, is a normal top-level window with its own
// task-bar entry.
std::vector<DialogControl> BuildDialog(const DialogTemplate& dialog, QWidget& window, bool owned);

// The Qt window flags for a template's styles.
Qt::WindowFlags WindowFlagsFor(const DialogTemplate& dialog, bool owned);
