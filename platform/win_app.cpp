#include "win_app.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include "dialog.h"
#include "help_commands.h"
#include "help_engine.h"
#include "icon.h"
#include "message_box.h"
#include "string_table.h"

namespace {

CWinApp* g_app = nullptr;

QString& AppTitle() {
  static QString title;
  return title;
}

// The window of the main window's family that was active last: the modal
// window running above it, or the main window itself.
QWidget* LastActivePopup(const CDialog* mainWnd) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return mainWnd ? mainWnd->GetSafeHwnd() : nullptr;
}

void CancelMenusAndCapture() {
  // Nested menus close one at a time; stop should one refuse.
  for (QWidget* popup = QApplication::activePopupWidget(); popup;) {
    popup->close();
    QWidget* next = QApplication::activePopupWidget();
    if (next == popup) break;
    popup = next;
  }
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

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

bool CWinApp::OnCmdMsg(const Message& /*msg*/) {
  return false;
}

bool CWinApp::WinHelp(std::uint32_t /*data*/, unsigned /*command*/) {
  return LaunchHelp(m_helpFilePath);
}

void CWinApp::ReleaseMainWnd(const CDialog* dialog, bool created) {
  if (!dialog || dialog != m_pMainWnd) return;
  m_pMainWnd = nullptr;
  if (!created) m_mainWndFailed = true;
}

HICON CWinApp::LoadIcon(int id) const {
  return LoadIconResource(id);
}

CWinApp* AfxGetApp() {
  return g_app;
}

const QString& AfxGetAppTitle() {
  return AppTitle();
}

void AfxSetAppTitle(const QString& title) {
  AppTitle() = title;
}

QString LoadResourceString(unsigned id) {
  const std::string_view text = FindResourceString(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// F1: which window it asks about, and what the user sees when the help
// engine cannot be started.
void CWinApp::OnHelp() {
  CDialog* source = nullptr;
  for (QWidget* start :
       {QWidget::mouseGrabber(), QApplication::focusWidget(), LastActivePopup(m_pMainWnd)}) {
    source = CDialog::FromWidget(start);
    if (source) break;
  }
  CancelMenusAndCapture();
  // No dialog answers only when none is open; the file is then asked for
  // without a context of its own.
  const std::uint32_t context = source ? source->GetHelpContext() : 0;
  if (WinHelp(context, help::HELP_CONTEXT)) return;
  QWidget* owner = source ? source->GetSafeHwnd() : LastActivePopup(m_pMainWnd);
  AfxMessageBox(LoadResourceString(IDS_HELP_FAILED), owner);
}
