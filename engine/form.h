#pragma once

#include <string>
#include <string_view>

#include "form_ids.h"

// What the compute command needs from the window that hosts the fields.
// Texts are byte strings (UTF-8); fields are addressed by control id.
class Form {
 public:
  virtual ~Form() = default;

  virtual std::string GetFieldText(int controlId) const = 0;
  // Leaves the field untouched (caret and selection too) when its text is
  // already exactly equal.
  virtual void SetFieldText(int controlId, std::string_view text) = 0;
  // Gives the field the keyboard focus with its whole text selected.
  virtual void FocusField(int controlId) = 0;
  // Shows a modal warning box with the string of that id from the host's
  // string table, and returns once it is dismissed.
  virtual void ShowMessageById(unsigned stringId) = 0;
  // The same with a literal text.
  virtual void ShowMessageText(std::string_view text) = 0;
};
