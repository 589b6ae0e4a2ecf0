#pragma once

#include "message.h"

// What a window's events mean for the object behind it arrives there as one
// of its messages; the window knows nothing more of it.
class MessageTarget {
 public:
  virtual MessageResult SendMessage(const Message& msg) = 0;
  // A command, as a control sends it: by default a button's click.
  void SendCommand(unsigned id, unsigned code = BN_CLICKED) {
    SendMessage(CommandMessage(id, code));
  }

 protected:
  ~MessageTarget() = default;
};
