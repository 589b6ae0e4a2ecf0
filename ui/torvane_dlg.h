#pragma once

#include <array>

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
  HICON OnQueryDragIcon();
  void OnCompute();

  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  bool OnWndMsg(const Message& msg, LRESULT& result) override;

 private:
  static const std::array<MessageEntry<CTorvaneDlg>, 4> kMessageMap;

  CoefficientSet m_set;
  HICON m_hAppIcon;
  DialogForm m_form{*this};
};
