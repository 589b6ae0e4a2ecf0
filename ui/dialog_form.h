#pragma once

#include "form.h"

class CDialog;

// The engine's form over a dialog's edit controls, addressed by control id.
class DialogForm final : public Form {
 public:
  explicit DialogForm(CDialog& dialog) : m_dialog(dialog) {}

  std::string GetFieldText(int controlId) const override;
  void SetFieldText(int controlId, std::string_view text) override;
  void FocusField(int controlId) override;
  void ShowMessageById(unsigned stringId) override;
  void ShowMessageText(std::string_view text) override;

 private:
  CDialog& m_dialog;
};
