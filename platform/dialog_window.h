#pragma once

#include <QDialog>
#include <QPointer>

class CDialog;

// The Qt window of a running CDialog: turns Qt's events into the dialog's
// messages and keeps the dialog keyboard interface of the original platform
// (Enter, Escape, F1, Alt+F4, Alt+Space), in place of QDialog's own.
class DialogWindow : public QDialog {
 public:
  DialogWindow(CDialog& dialog, QWidget* owner);

  CDialog& Dialog() const { return m_dialog; }

  // Centres the window's frame over the owner (or the primary screen's work
  // area), keeping it inside that work area. The frame that the window
  // manager adds is known only once the window is mapped, so the first moves
  // after showing correct the position once.
  void PlaceCentred(QWidget* owner);

  void accept() override;
  void reject() override;

  // Sees the controls' keys first, for the window's own: Alt+Space.
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CorrectPlacement();
  QRect Reference() const;
  QRect Bounds() const;

  CDialog& m_dialog;
  QPointer<QWidget> m_centreOver;
  bool m_placementPending = false;
};
