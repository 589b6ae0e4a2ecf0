#pragma once

#include <cstddef>
#include <functional>

#include "menu.h"

class QWidget;

// The title bar's own menu, where the system draws one (Windows: the window
// icon's menu, Alt+Space, a right click on the caption). The dialog's system
// menu is its own popup everywhere; there the items from firstItem on (those
// the dialog appended after the system's own, which the title bar's menu
// already holds) are added to the title bar's menu as well, and one chosen
// there reaches onChosen from the event loop, as the popup's items do. Where
// the title bar is not the system's (X11's window managers, Wayland), this
// does nothing. Call it once the dialog's items are in, before it shows.
void AddToTitleBarMenu(QWidget& window, const CMenu& menu, std::size_t firstItem,
                       std::function<void(unsigned)> onChosen);
