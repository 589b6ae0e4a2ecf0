#pragma once

#include "dialog.h"

// The about box: program name and version, a notice line and the control
// law. It has no message table of its own: every message takes the dialog's
// standard handling, so OK, Enter, Space, Escape and the close box end it.
class CAboutBox : public CDialog {
 public:
  CAboutBox();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
