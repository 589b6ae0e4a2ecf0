#pragma once

#include <string>

// Whether the window system can be reached, asked before Qt starts: Qt's X11
// platform aborts the process when it cannot open its display, which would
// leave a core dump instead of a clear line and a clean exit status.

// The variables that choose and name the display. Unset and empty are alike.
struct DisplayEnvironment {
  std::string qpaPlatform;  // QT_QPA_PLATFORM
  std::string x11Display;   // DISPLAY
};

DisplayEnvironment ReadDisplayEnvironment();

// What QT_QPA_PLATFORM asks for: nothing, only X11, or some other platform
// (offscreen, wayland, a list with a fallback ...), which Qt then chooses and
// reports by itself. Asked for nothing, the window runs on X11, through
// XWayland on a Wayland session: it places itself, and only X11 lets it.
enum class QtPlatformRequest { kDefault, kX11Only, kOther };
QtPlatformRequest ReadQtPlatformRequest(const DisplayEnvironment& env);

// The check itself. Reachable when another platform is asked for, or when an
// X server completes the connection set-up for DISPLAY.
//
// An X server resets when its last client leaves, and refuses connections
// while it does; on a server with no other client, closing the probe at once
// would make Qt's own connection fail. So the probe's X connection stays open
// until Close() or destruction: keep the object until Qt has connected.
class DisplayProbe {
 public:
  explicit DisplayProbe(const DisplayEnvironment& env);
  ~DisplayProbe();
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;

  bool reachable() const { return reachable_; }
  void Close();

 private:
  bool reachable_ = false;
  void* x11Connection_ = nullptr;  // xcb_connection_t*, kept out of this header
};
