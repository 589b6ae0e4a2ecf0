#pragma once

#include <string>
#include <string_view>

#include "display_check.h"

// Everything the program asks of the operating system, apart from Qt. Each
// function has one implementation a system, in posix/ and windows/, and the
// build compiles the one folder its system needs; nothing outside this folder
// asks which system it runs on. Paths and texts are UTF-8 on every system.

// The path of the executable actually running, as the system names it (on
// Linux /proc/self/exe, which resolves symbolic links; on Windows the module's
// own file name, whatever characters it holds); empty when it cannot be read.
// Call it once at start-up and keep the answer: a later rename or replacement
// of the file must not rename a running program.
std::string ReadExePath();

// The characters that end a directory in such a path: "/" on POSIX systems,
// "\" and "/" on Windows.
std::string_view PathSeparators();

// Whether the window system can be reached, and on which of Qt's platforms,
// asked before Qt starts: Qt's X11 platform aborts the process when it cannot
// open its display, which would leave a core dump instead of a clear report
// and a clean exit status.
//
// An X server resets when its last client leaves, and refuses connections
// while it does; on a server with no other client, closing the probe at once
// would make Qt's own connection fail. So the probe's connection stays open
// until Close() or destruction: keep the object until Qt has connected.
class DisplayProbe {
 public:
  explicit DisplayProbe(const DisplayEnvironment& env);
  ~DisplayProbe();
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;

  bool reachable() const { return m_choice != QtPlatformChoice::kNone; }
  // The platform Qt is to be started on ("xcb", "wayland"), or empty when the
  // environment or the system chooses it.
  std::string platform() const { return QtPlatformName(m_choice); }
  void Close();

 private:
  QtPlatformChoice m_choice = QtPlatformChoice::kNone;
  void* m_connection = nullptr;  // the system's own handle, kept out of this header
};

// Hands the help file to the desktop's own opener for its kind of file (the
// path whole, as one argument, never through a shell) and leaves it running
// on its own. True once the opener has started; false when the file is
// missing (or is not a regular file), or when nothing opens it or the opener
// cannot be started. What the opener does afterwards is not watched. The
// opener has no way to go to a help context, so it is given none: the file
// is shown from its start.
bool LaunchHelp(const std::string& helpFilePath);

// A start that cannot bring up the window ends here, with exit status 255, no
// window, no core dump and no exit handlers (a half-initialised Qt must not
// run its destructors). The report is StartFailureLine on standard error;
// on Windows, where a program started from the desktop has no standard error,
// a message box titled with the application says the reason instead.
[[noreturn]] void EndFailedStart(std::string_view title, std::string_view reason);
