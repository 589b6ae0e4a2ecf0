#include "torvane_app.h"

#include "torvane_dlg.h"

const std::array<MessageEntry<CTorvaneApp>, 1> CTorvaneApp::kMessageMap = {{
    OnCommandEntry<CTorvaneApp>(ID_HELP, 0, &CWinApp::OnHelp),
}};

// The one application object.
CTorvaneApp theApp;

bool CTorvaneApp::OnCmdMsg(const Message& msg) {
  LRESULT unused = 0;
  return DispatchMessageMap(*this, kMessageMap, msg, unused) || CWinApp::OnCmdMsg(msg);
}

bool CTorvaneApp::InitInstance() {
  CTorvaneDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  // The window is gone: no message loop follows.
  return false;
}
