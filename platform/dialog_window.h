#pragma once

#include <QDialog>

#include "message_target.h"

// The Qt window of a running dialog: turns Qt's events into the dialog's
// messages, and adds to QDialog's keys the dialog keys it lacks
// (dialog_keys.h). QDialog's accept() and reject() (its Escape) send IDOK
// and IDCANCEL, so that the dialog decides.
class DialogWindow : public QDialog {
 public:
  // style: the template's window style, for the boxes the window may use.
  DialogWindow(MessageTarget& target, unsigned style, QWidget* owner);

  // Sees a control's keys before the control does, for the dialog's own.
  void WatchKeysOf(QWidget& control);

  void accept() override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Runs the key's command, if it has one, for the control holding the focus.
  bool RunDialogKey(QKeyEvent& event, QWidget& focus);
  bool HasDefaultButton() const;

  MessageTarget& m_target;
  const unsigned m_style;
};
