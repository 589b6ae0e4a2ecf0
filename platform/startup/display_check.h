#pragma once

#include <string>

// The environment that names the display, and the choice of Qt's platform
// made from it and from what answers there (the probe that asks is the
// system's, os.h).

// The variables that choose and name the display. Unset and empty are alike.
struct DisplayEnvironment {
  std::string qpaPlatform;     // QT_QPA_PLATFORM
  std::string x11Display;      // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string runtimeDir;      // XDG_RUNTIME_DIR, where a Wayland socket named alone lives
};

DisplayEnvironment ReadDisplayEnvironment();

// What QT_QPA_PLATFORM asks for: nothing, only X11, or some other platform
// (offscreen, wayland, a list with a fallback ...), which Qt then chooses and
// reports by itself.
enum class QtPlatformRequest { kDefault, kX11Only, kOther };
QtPlatformRequest ReadQtPlatformRequest(const DisplayEnvironment& env);

// The platform the program starts Qt on. Asked for nothing, the window runs
// on X11 wherever an X server answers, through XWayland on a Wayland session:
// it places itself, and only X11 lets it. Where only a Wayland compositor
// answers, it runs natively on Wayland. Asked for X11, only X11 will do.
// Asked for another platform, Qt is left to it. kNone: nothing answers.
enum class QtPlatformChoice { kX11, kWayland, kAsAsked, kNone };
QtPlatformChoice ChooseQtPlatform(QtPlatformRequest request, bool x11Answers, bool waylandAnswers);

// The name Qt knows the chosen platform by ("xcb", "wayland"); empty for
// kAsAsked and kNone.
std::string QtPlatformName(QtPlatformChoice choice);
