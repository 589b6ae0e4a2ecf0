#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dialog_builder.h"
#include "menu.h"
#include "message.h"
#include "message_target.h"
#include "win_defs.h"

class QDialog;
class QWidget;
class CDialog;
class DialogWindow;

// One run of a dialog's data exchange, in one direction. A failed read marks
// the exchange failed; the field at fault has had its message and the focus.
class CDataExchange {
 public:
  explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}

  void Fail() { m_failed = true; }
  bool Failed() const { return m_failed; }

  const bool m_bSaveAndValidate;  // true: texts to values; false: values to texts

 private:
  bool m_failed = false;
};

// A dialog made from a template in the resources, run modally. The window
// exists only while DoModal runs; Qt's events reach the class as messages,
// which go through the message tables of the derived class, then this one's,
// then the default handling. Unhandled commands in the application's range
// go on to the application object.
class CDialog : public MessageTarget {
 public:
  explicit CDialog(int templateId, CDialog* parent = nullptr);
  virtual ~CDialog();
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Creates the window, runs it until EndDialog and destroys it. Returns the
  // id it was ended with, or -1 when the window cannot be created.
  int DoModal();
  void EndDialog(int result);

  // Runs DoDataExchange in one direction; false when a read failed.
  bool UpdateData(bool saveAndValidate = true);

  // The running dialog whose window is widget or holds it: the nearest among
  // the widget, its parents and, past its top-level window, that window's
  // owners. nullptr when there is none.
  static CDialog* FromWidget(QWidget* widget);

  // What the dialog answers when F1 asks for its help context.
  std::uint32_t GetHelpContext() const;
  // The window while it exists, else nullptr.
  QDialog* GetSafeHwnd() const;
  // The control of that id, or nullptr.
  QWidget* GetDlgItem(int id) const;
  // Focuses a control; an edit field gets its whole text selected.
  void GotoDlgCtrl(QWidget* control);

  // The window's own system menu, made with the standard items on first use;
  // nullptr when the window has none.
  CMenu* GetSystemMenu(bool revert);
  // Opens the system menu, its items enabled for the window's state: where
  // the mouse opened it (a global position), or, with none, as the keyboard
  // opens it, at the client area's corner with its first enabled item
  // highlighted. A chosen item arrives as WM_SYSCOMMAND.
  void TrackSystemMenu(std::optional<QPoint> mouseAt);

  void SetIcon(IconHandle icon, bool bigIcon);
  bool IsIconic() const;
  QRect GetClientRect() const;

  // A warning box owned by this window (see AfxMessageBox).
  int MessageBox(const QString& text);

  MessageResult SendMessage(const Message& msg) override;

 protected:
  // Runs one write exchange; true lets the dialog focus the first tab stop.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange* pDX);
  // A successful read exchange ends the dialog with IDOK.
  virtual void OnOK();
  virtual void OnCancel();

  // The default handling of each message, for derived handlers to call.
  void OnSysCommand(unsigned id, LPARAM param);
  void OnPaint();

  // The message's result when the dialog's tables take it, none when they
  // leave it to the default handling. A derived class dispatches its own
  // table, then calls this.
  virtual std::optional<MessageResult> OnWndMsg(const Message& msg);

 private:
  MessageResult WindowProc(const Message& msg);
  MessageResult DefWindowProc(const Message& msg);
  QWidget* OwnerWindow() const;
  void FocusFirstTabStop();

  int m_templateId;
  CDialog* m_pParentWnd;
  unsigned m_style = 0;
  std::unique_ptr<DialogWindow> m_window;
  std::vector<DialogControl> m_controls;
  std::unique_ptr<CMenu> m_systemMenu;
  std::size_t m_standardSystemItems = 0;  // the system's own items, which lead the menu
};
