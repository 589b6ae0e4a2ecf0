#pragma once

#include <cstdint>
#include <string>

#include "app_strings.h"
#include "message.h"
#include "win_defs.h"

class CDialog;

// The application: exactly one object, registered when it is constructed.
// The entry point calls InitInstance; the main window it runs is m_pMainWnd.
class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Whether the entry point should go on to run a message loop of its own.
  virtual bool InitInstance();

  // WM_COMMAND messages a window did not handle (ids kFirstAppCommand to
  // kLastAppCommand). The base class handles none; a derived class
  // dispatches its own table.
  virtual bool OnCmdMsg(const CommandMessage& msg);

  // The standard help handler, for ID_HELP: asks the windows for a help
  // context (the one holding the mouse capture, the one with the keyboard
  // focus, the main window's last active pop-up, each followed by its
  // parents and owners; the first dialog met answers), cancels any open menu
  // and the capture, and calls WinHelp. When the help engine cannot be
  // started, a message box says so, owned by the window that answered.
  // It asks the dialogs, so it lives above them, in help_routing.cpp; not
  // virtual, so that the application's own object file needs none of it.
  void OnHelp();

  // Asks the help engine for the help file, with that command and data (the
  // show-context command and the dialog's help context); false when the
  // engine cannot be started. The desktop's opener, which stands in for the
  // engine, cannot go to a context: it shows the file from its start.
  virtual bool WinHelp(std::uint32_t data, unsigned command);

  // The icon group of that id, loaded once and kept for the process's life.
  IconHandle LoadIcon(int id) const;

  // A dialog whose DoModal has ended, its window created or not. The
  // application lets go of its main window once that window is gone; a main
  // window that could not be created is remembered.
  void ReleaseMainWnd(const CDialog* dialog, bool created);
  // Whether the main window's DoModal could not create the window, so that
  // the entry point ends the process as a failed start although InitInstance
  // acts on no result.
  bool MainWndFailed() const { return m_mainWndFailed; }

  CDialog* m_pMainWnd = nullptr;
  // The help file F1 asks for, set once by the entry point.
  std::string m_helpFilePath;

 private:
  bool m_mainWndFailed = false;
};

// The application object, or nullptr before it is constructed.
CWinApp* AfxGetApp();
