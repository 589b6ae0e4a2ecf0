#pragma once

#include "coefficient_set.h"
#include "dialog.h"
#include "dialog_form.h"

// The calculator window: the fourteen number fields, the compute button, the
// about entry of the system menu and the icon it draws while minimised.
class CTorvaneDlg : public CDialog {
 public:
  CTorvaneDlg();

 protected:
  // Message handlers.
  void OnSysCommand(unsigned id, LPARAM param);
  void OnPaint();
  IconHandle OnQueryDragIcon();
  void OnCompute();

  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  std::optional<MessageResult> OnWndMsg(const Message& msg) override;

 private:
  CoefficientSet m_set;
  IconHandle m_hAppIcon;
  DialogForm m_form{*this};
};
