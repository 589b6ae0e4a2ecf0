#pragma once

#include "win_defs.h"

// What a window's events mean for the object behind it arrives there as one
// of its messages; the window knows nothing more of it.
class MessageTarget {
 public:
  virtual LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;

 protected:
  ~MessageTarget() = default;
};
