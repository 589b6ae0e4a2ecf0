#include "torvane_app.h"

#include "message_map.h"
#include "torvane_dlg.h"

// The one application object.
CTorvaneApp theApp;

bool CTorvaneApp::OnCmdMsg(const CommandMessage& msg) {
  static const std::tuple kMessageMap{
      OnCommandEntry<CTorvaneApp>(ID_HELP, 0, &CWinApp::OnHelp),
  };
  return DispatchMessageMap(*this, kMessageMap, Message(msg)).has_value() || CWinApp::OnCmdMsg(msg);
}

bool CTorvaneApp::InitInstance() {
  CTorvaneDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  // The window is gone: no message loop follows.
  return false;
}
