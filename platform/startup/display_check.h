#pragma once

#include <string>

// Whether the window system can be reached, asked before Qt starts: Qt's X11
// platform aborts the process when it cannot open its display, which would
// leave a core dump instead of a clear line and a clean exit status.

// The variables that choose and name the display. Unset and empty are alike.
struct DisplayEnvironment {
  std::string qpaPlatform;     // QT_QPA_PLATFORM
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string xdgRuntimeDir;   // XDG_RUNTIME_DIR
  std::string x11Display;      // DISPLAY
};

DisplayEnvironment ReadDisplayEnvironment();

// What QT_QPA_PLATFORM asks for: nothing (Qt's default, which may pick
// Wayland), only X11, or some other platform (offscreen, wayland, a list with
// a fallback ...), which Qt then chooses and reports by itself.
enum class QtPlatformRequest { kDefault, kX11Only, kOther };
QtPlatformRequest ReadQtPlatformRequest(const DisplayEnvironment& env);

// The compositor's socket as libwayland finds it: WAYLAND_DISPLAY itself when
// absolute, else inside XDG_RUNTIME_DIR; empty when there is none.
std::string WaylandSocketPath(const DisplayEnvironment& env);

// True when another platform is asked for, when (unless only X11 is asked
// for) a Wayland compositor accepts a connection, or when an X server
// completes the connection set-up for DISPLAY.
bool CanOpenDisplay(const DisplayEnvironment& env);
