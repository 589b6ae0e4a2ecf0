// The standard help handler, CWinApp::OnHelp. It asks the running dialogs
// for their help context and owns a message box, so it sits above both the
// application and the dialog, apart from the rest of CWinApp.

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include "app_strings.h"
#include "dialog.h"
#include "help_commands.h"
#include "message_box.h"
#include "standard_ids.h"
#include "win_app.h"

namespace {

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
