// On X11 and Wayland the window manager's or Qt's title bar has a menu of its
// own, which a program cannot add to: the dialog's popup is its system menu.
#include "title_bar_menu.h"

void AddToTitleBarMenu(QWidget& /*window*/, const CMenu& /*menu*/, std::size_t /*firstItem*/,
                       std::function<void(unsigned)> /*onChosen*/) {}
