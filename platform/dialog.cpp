/*
 * Runs template-based dialogs modally, with a message layer between Qt's events and the dialog's
 * handlers. DoModal builds the window, registers the dialog as running, lets OnInitDialog fill it
 * and blocks until EndDialog, then takes it all down. Meanwhile a message entering at SendMessage
 * is offered to OnWndMsg's tables, then, if it is a command in the application's range, to the
 * application, and last to DefWindowProc. The window and its controls exist only during a run, so
 * GetSafeHwnd and GetDlgItem give nullptr outside one.
 */
#include "dialog.h"

#include <QDialog>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

#include "dialog_window.h"
#include "edit_control.h"
#include "help_commands.h"
#include "message_box.h"
#include "message_map.h"
#include "minimised_paint.h"
#include "system_menu.h"
#include "title_bar.h"
#include "win_app.h"
#include "window_placement.h"
#include "window_styles.h"

namespace {

// The dialogs whose DoModal is running, innermost last.
std::vector<CDialog*>& RunningDialogs() {
  static std::vector<CDialog*> running;
  return running;
}

}  // namespace

CDialog::CDialog(int templateId, CDialog* parent)
    : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

QWidget* CDialog::OwnerWindow() const {
  // Without a parent, a dialog is owned by the application's main window,
  // unless it is that window itself.
  const CDialog* owner = m_pParentWnd;
  if (!owner) {
    const CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd != this) owner = app->m_pMainWnd;
  }
  return owner ? owner->GetSafeHwnd() : nullptr;
}

int CDialog::DoModal() {
  CWinApp* app = AfxGetApp();
  const DialogTemplate* dialog = FindDialogTemplate(m_templateId);
  // Nothing is built or registered yet, so there is nothing to undo; the application is told
  // false, where a completed run passes true.
  if (!dialog) {
    if (app) app->ReleaseMainWnd(this, false);
    return -1;
  }
  m_style = dialog->style;

  QWidget* owner = OwnerWindow();
  m_window = std::make_unique<DialogWindow>(*this, m_style, owner);
  m_controls = BuildDialog(*dialog, *m_window, owner != nullptr);
  for (const DialogControl& control : m_controls) {
    m_window->WatchKeysOf(*control.widget);
    if (auto* button = qobject_cast<QPushButton*>(control.widget)) {
      // The id is copied because the handler outlives this loop's reference. With the window as
      // its context, the connection ends when the window does.
      const int id = control.id;
      QObject::connect(button, &QPushButton::clicked, m_window.get(),
                       [this, id] { SendCommand(static_cast<unsigned>(id)); });
    }
  }
  // Registered before OnInitDialog, so that FromWidget already finds this dialog for code running
  // during initialisation.
  RunningDialogs().push_back(this);

  if (OnInitDialog()) FocusFirstTabStop();
  // The items OnInitDialog appended reach the title bar's menu too, where the
  // system draws one.
  PrepareTitleBar(*m_window, m_systemMenu.get(), m_standardSystemItems,
                  [this](unsigned id) { SendMessage(SysCommandMessage(id)); });
  PlaceCentred(*m_window, owner);
  // Blocks in a nested event loop; the value given to EndDialog comes back here.
  const int result = m_window->exec();

  RunningDialogs().erase(std::find(RunningDialogs().begin(), RunningDialogs().end(), this));
  m_systemMenu.reset();
  // The list holds plain pointers to widgets the window owns, so it is emptied before the window
  // deletes them.
  m_controls.clear();
  m_window.reset();
  // The owner takes input again, and the keyboard with it.
  if (owner) owner->activateWindow();
  if (app) app->ReleaseMainWnd(this, true);
  return result;
}

CDialog* CDialog::FromWidget(QWidget* widget) {
  // Walking the widgets in the outer loop makes the nearest dialog win: from a field in a nested
  // dialog, that dialog's window is reached before its owner's.
  for (; widget; widget = widget->parentWidget()) {
    for (CDialog* dialog : RunningDialogs()) {
      if (dialog->m_window.get() == widget) return dialog;
    }
  }
  return nullptr;
}

void CDialog::EndDialog(int result) {
  // This hides the window and ends exec, but the window object lives until DoModal resumes, so a
  // handler may still reach its controls after this call.
  if (m_window) m_window->done(result);
}

bool CDialog::UpdateData(bool saveAndValidate) {
  // A fresh exchange for each call, so an earlier failure does not carry over into the next
  // attempt.
  CDataExchange exchange(saveAndValidate);
  DoDataExchange(&exchange);
  return !exchange.Failed();
}

std::uint32_t CDialog::GetHelpContext() const {
  return help::DialogHelpContext(static_cast<unsigned>(m_templateId));
}

QDialog* CDialog::GetSafeHwnd() const {
  return m_window.get();
}

QWidget* CDialog::GetDlgItem(int id) const {
  for (const DialogControl& control : m_controls) {
    // Where several controls share an id, the first in template order is returned.
    if (control.id == id) return control.widget;
  }
  return nullptr;
}

void CDialog::GotoDlgCtrl(QWidget* control) {
  if (!control) return;
  if (auto* edit = qobject_cast<EditControl*>(control)) edit->SelectAllForFocus();
  control->setFocus(Qt::OtherFocusReason);
}

void CDialog::FocusFirstTabStop() {
  for (const DialogControl& control : m_controls) {
    // Qt's StrongFocus includes the TabFocus bit and ClickFocus does not, so buttons built without
    // WS_TABSTOP are passed over.
    if ((control.widget->focusPolicy() & Qt::TabFocus) && control.widget->isEnabled()) {
      GotoDlgCtrl(control.widget);
      return;
    }
  }
}

CMenu* CDialog::GetSystemMenu(bool revert) {
  // The style is 0 until DoModal has read the template, so there is no menu before the first run.
  if (!(m_style & WS_SYSMENU)) return nullptr;
  // Reverting destroys the old menu, so pointers from earlier calls must not be kept across it.
  if (revert || !m_systemMenu) {
    m_systemMenu = std::make_unique<CMenu>();
    AppendStandardSystemItems(*m_systemMenu, m_style);
    // Counted before anyone can append, so items at this index and beyond are the dialog's own.
    m_standardSystemItems = m_systemMenu->Items().size();
  }
  return m_systemMenu.get();
}

void CDialog::TrackSystemMenu(std::optional<QPoint> mouseAt) {
  CMenu* menu = GetSystemMenu(false);
  if (!menu || !m_window) return;
  UpdateSystemMenuStates(*menu, m_style, IsIconic(), m_window->isMaximized());
  const QPoint at = mouseAt.value_or(m_window->mapToGlobal(QPoint(0, 0)));
  menu->TrackPopupMenu(at, m_window.get(), !mouseAt,
                       [this](unsigned id) { SendMessage(SysCommandMessage(id)); });
}

void CDialog::SetIcon(IconHandle icon, bool /*bigIcon*/) {
  // Qt hands the window manager every size of one icon; the large image
  // serves as the big icon and the small one as the small icon.
  if (m_window && icon) m_window->setWindowIcon(*icon);
}

bool CDialog::IsIconic() const {
  return m_window && m_window->isMinimized();
}

QRect CDialog::GetClientRect() const {
  return m_window ? QRect(QPoint(0, 0), m_window->size()) : QRect();
}

int CDialog::MessageBox(const QString& text) {
  return AfxMessageBox(text, m_window.get());
}

MessageResult CDialog::SendMessage(const Message& msg) {
  return WindowProc(msg);
}

MessageResult CDialog::WindowProc(const Message& msg) {
  // An empty optional means "not handled"; a handler's zero result is still an answer and stops
  // the message here.
  if (std::optional<MessageResult> answer = OnWndMsg(msg)) return *answer;
  const auto* command = std::get_if<CommandMessage>(&msg);
  if (command && command->id >= kFirstAppCommand && command->id <= kLastAppCommand) {
    CWinApp* app = AfxGetApp();
    if (app && app->OnCmdMsg(*command)) return MessageResult(LRESULT{0});
  }
  return DefWindowProc(msg);
}

std::optional<MessageResult> CDialog::OnWndMsg(const Message& msg) {
  // These point to virtual members, so a derived OnOK or OnCancel runs without an entry in the
  // derived table.
  static const std::tuple kMessageMap{
      OnButtonClickedEntry(IDOK, &CDialog::OnOK),
      OnButtonClickedEntry(IDCANCEL, &CDialog::OnCancel),
  };
  return DispatchMessageMap(*this, kMessageMap, msg);
}

MessageResult CDialog::DefWindowProc(const Message& msg) {
  if (const auto* command = std::get_if<SysCommandMessage>(&msg)) {
    OnSysCommand(command->command, command->param);
  } else if (std::holds_alternative<CloseMessage>(msg)) {
    // Closing becomes Cancel, so one OnCancel override decides for the close box and Alt+F4 as it
    // does for Escape.
    SendCommand(IDCANCEL);
  } else if (const auto* menu = std::get_if<ContextMenuMessage>(&msg)) {
    TrackSystemMenu(menu->at);
  } else if (auto answer = DefMinimisedWindowProc(msg, m_window.get())) {
    return *answer;
  }
  return {};
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

void CDialog::OnOK() {
  // After a failed read the dialog stays open for the user to correct the field.
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void CDialog::OnSysCommand(unsigned id, LPARAM /*param*/) {
  if (!m_window) return;
  // The low four bits are ignored: 0xF012 is handled as 0xF010.
  switch (id & 0xFFF0u) {
    case SC_MOVE:
      if (QWindow* handle = m_window->windowHandle()) handle->startSystemMove();
      break;
    case SC_MINIMIZE:
      if (m_style & WS_MINIMIZEBOX) m_window->showMinimized();
      break;
    case SC_MAXIMIZE:
      if (m_style & WS_MAXIMIZEBOX) m_window->showMaximized();
      break;
    case SC_RESTORE:
      m_window->showNormal();
      m_window->activateWindow();
      break;
    case SC_CLOSE:
      SendMessage(CloseMessage{});
      break;
    case SC_KEYMENU:
      TrackSystemMenu(std::nullopt);
      break;
    default:
      break;
  }
}

void CDialog::OnPaint() {}
