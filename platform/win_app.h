#pragma once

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

  // Commands a window did not handle (ids kFirstAppCommand..kLastAppCommand).
  // The base class handles none; a derived class dispatches its own table.
  virtual bool OnCmdMsg(unsigned id, unsigned code);

  // The standard help handler, for ID_HELP.
  virtual void OnHelp();

  // The icon group of that id, loaded once and kept for the process's life.
  HICON LoadIcon(int id) const;

  CDialog* m_pMainWnd = nullptr;
};

// The application object, or nullptr before it is constructed.
CWinApp* AfxGetApp();
