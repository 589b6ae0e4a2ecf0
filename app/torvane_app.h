#pragma once

#include "win_app.h"

// The application: runs the calculator window once, modally.
class CTorvaneApp : public CWinApp {
 public:
  bool InitInstance() override;
  bool OnCmdMsg(const CommandMessage& msg) override;
};
