/*
 * Keeps the application object reachable through a pointer that the constructor sets and the
 * destructor clears, beside the base class's default handlers.
 */
#include "win_app.h"

#include "icon.h"
#include "os.h"

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp() {
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

bool CWinApp::InitInstance() {
  return true;
}

bool CWinApp::OnCmdMsg(const CommandMessage& /*msg*/) {
  return false;
}

bool CWinApp::WinHelp(std::uint32_t /*data*/, unsigned /*command*/) {
  return LaunchHelp(m_helpFilePath);
}

void CWinApp::ReleaseMainWnd(const CDialog* dialog, bool created) {
  // A null dialog would equal an empty m_pMainWnd and could record a failed start.
  if (!dialog || dialog != m_pMainWnd) return;
  m_pMainWnd = nullptr;
  if (!created) m_mainWndFailed = true;
}

IconHandle CWinApp::LoadIcon(int id) const {
  return LoadIconResource(id);
}

CWinApp* AfxGetApp() {
  return g_app;
}
