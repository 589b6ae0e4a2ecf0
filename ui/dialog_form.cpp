/*
 * Carries text between UTF-8 strings and the dialog's line edits, and passes focus and message
 * requests on to the dialog. Controls are looked up by id on each call, so no widget pointer is
 * kept.
 */
#include "dialog_form.h"

#include <QLineEdit>

#include "app_strings.h"
#include "dialog.h"

namespace {

QString FromUtf8(std::string_view text) {
  // The view need not end in a null, so its length is passed.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// A missing control, or one that is not a QLineEdit, reads as empty text, just like a blank field.
std::string DialogForm::GetFieldText(int controlId) const {
  const auto* edit = qobject_cast<const QLineEdit*>(m_dialog.GetDlgItem(controlId));
  return edit ? edit->text().toStdString() : std::string();
}

void DialogForm::SetFieldText(int controlId, std::string_view text) {
  auto* edit = qobject_cast<QLineEdit*>(m_dialog.GetDlgItem(controlId));
  if (!edit) return;
  // setText would drop the selection and move the caret even for equal text.
  const QString value = FromUtf8(text);
  if (edit->text() != value) edit->setText(value);
}

void DialogForm::FocusField(int controlId) {
  m_dialog.GotoDlgCtrl(m_dialog.GetDlgItem(controlId));
}

void DialogForm::ShowMessageById(unsigned stringId) {
  m_dialog.MessageBox(LoadResourceString(stringId));
}

void DialogForm::ShowMessageText(std::string_view text) {
  m_dialog.MessageBox(FromUtf8(text));
}
