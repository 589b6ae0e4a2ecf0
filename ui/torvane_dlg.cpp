/*
 * Routes the calculator's window messages through a static table to its handlers, and hands what
 * the table leaves to the base dialog. Field exchange and the compute command work on the same
 * form and coefficient set. The icon loaded at construction serves as the window's icons, the
 * minimised picture and the drag icon.
 */
#include "torvane_dlg.h"

#include "about_box.h"
#include "compute_command.h"
#include "field_exchange.h"
#include "form_ids.h"
#include "icon.h"
#include "message_map.h"
#include "minimised_paint.h"
#include "resource_ids.h"
#include "win_app.h"

CTorvaneDlg::CTorvaneDlg()
    : CDialog(IDD_MAIN), m_hAppIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_APP) : nullptr) {}

std::optional<MessageResult> CTorvaneDlg::OnWndMsg(const Message& msg) {
  static const std::tuple kMessageMap{
      OnSysCommandEntry(&CTorvaneDlg::OnSysCommand),
      OnPaintEntry(&CTorvaneDlg::OnPaint),
      OnQueryDragIconEntry(&CTorvaneDlg::OnQueryDragIcon),
      OnButtonClickedEntry(IDC_COMPUTE, &CTorvaneDlg::OnCompute),
  };
  if (auto answer = DispatchMessageMap(*this, kMessageMap, msg)) return answer;
  return CDialog::OnWndMsg(msg);
}

void CTorvaneDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  const ExchangeDirection direction =
      pDX->m_bSaveAndValidate ? ExchangeDirection::Read : ExchangeDirection::Write;
  if (!ExchangeFields(m_form, m_set, direction)) pDX->Fail();
}

bool CTorvaneDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  if (CMenu* systemMenu = GetSystemMenu(false)) {
    const QString about = LoadResourceString(IDS_ABOUT_MENU);
    // With no caption text, neither the separator nor the entry is added.
    if (!about.isEmpty()) {
      systemMenu->AppendMenu(MF_SEPARATOR);
      systemMenu->AppendMenu(MF_STRING, IDM_ABOUT, about);
    }
  }

  SetIcon(m_hAppIcon, true);
  SetIcon(m_hAppIcon, false);
  return true;
}

void CTorvaneDlg::OnSysCommand(unsigned id, LPARAM param) {
  // Windows uses the low four bits of a system command id internally, so they are masked off;
  // IDM_ABOUT must have them clear to match.
  if ((id & 0xFFF0u) == IDM_ABOUT) {
    CAboutBox about;
    about.DoModal();
  } else {
    CDialog::OnSysCommand(id, param);
  }
}

void CTorvaneDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(GetSafeHwnd());
  SendMessage(IconEraseBkgndMessage{dc.GetSafeHdc()});
  const int cx = GetSystemMetrics(SM_CXICON);
  const int cy = GetSystemMetrics(SM_CYICON);
  const QRect rect = GetClientRect();
  // Adding 1 rounds an odd gap up: width 37 and a 32 wide icon give (37 - 32 + 1) / 2 = 3.
  const int x = (rect.width() - cx + 1) / 2;
  const int y = (rect.height() - cy + 1) / 2;
  dc.DrawIcon(x, y, m_hAppIcon);
}

IconHandle CTorvaneDlg::OnQueryDragIcon() {
  return m_hAppIcon;
}

void CTorvaneDlg::OnCompute() {
  RunComputeCommand(m_form, m_set);
}
