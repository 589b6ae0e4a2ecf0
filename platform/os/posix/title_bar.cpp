// On X11 and Wayland the window manager's or Qt's title bar has a menu of its
// own, which a program cannot add to, and a window is framed only once it is
// mapped: nothing to prepare.
#include "title_bar.h"

void PrepareTitleBar(QWidget& /*window*/, const CMenu* /*menu*/, std::size_t /*firstItem*/,
                     std::function<void(unsigned)> /*onChosen*/) {}
