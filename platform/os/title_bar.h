#pragma once

#include <cstddef>
#include <functional>

#include "menu.h"

class QWidget;

// The title bar, where the system draws it (Windows). There the window is
// made here, before it shows, and the system frames it at once, so that its
// frame is known to the placement (window_placement.h) from the start. The
// title bar's own menu (the window icon's, Alt+Space's, the caption's right
// click) gets the items of the dialog's system menu from firstItem on (those
// the dialog appended after the system's own, which the title bar's menu
// already holds); one chosen there reaches onChosen from the event loop, as
// the dialog's own popup delivers its items. menu may be null.
//
// Where the title bar is not the system's (X11's window managers, which
// frame a window only once it is mapped; Wayland), this does nothing: the
// dialog's popup is the system menu there. Call it once the dialog's items
// are in, before the window is placed and shown.
void PrepareTitleBar(QWidget& window, const CMenu* menu, std::size_t firstItem,
                     std::function<void(unsigned)> onChosen);
