#pragma once

#include <array>

#include "message_map.h"
#include "win_app.h"

// The application: runs the calculator window once, modally.
class CTorvaneApp : public CWinApp {
 public:
  bool InitInstance() override;
  bool OnCmdMsg(const Message& msg) override;

 private:
  static const std::array<MessageEntry<CTorvaneApp>, 1> kMessageMap;
};
