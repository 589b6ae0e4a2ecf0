#include "window_test_support.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <vector>

#include "accessible_controls.h"
#include "dialog.h"

namespace {

// Waits that never saw their window end with their test.
std::vector<QPointer<QTimer>>& PendingWaits() {
  static std::vector<QPointer<QTimer>> waits;
  return waits;
}

}  // namespace

bool TestApp::OnCmdMsg(const CommandMessage& msg) {
  if (msg.id != ID_HELP) return false;
  OnHelp();
  return true;
}

bool TestApp::WinHelp(std::uint32_t data, unsigned command) {
  helpCalls.push_back({data, command});
  return CWinApp::WinHelp(data, command);
}

void ModalWatchdog::Arm(int timeoutMs) {
  m_fired.clear();
  m_timer.setSingleShot(true);
  m_timer.setInterval(timeoutMs);
  QObject::disconnect(&m_timer, nullptr, nullptr, nullptr);
  QObject::connect(&m_timer, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    m_fired = modal ? QStringLiteral("left waiting in the modal window \"%1\" (%2)")
                          .arg(modal->windowTitle(), modal->metaObject()->className())
                    : QStringLiteral("left waiting with no modal window");
    m_closer.start(50);
  });
  m_closer.setInterval(50);
  QObject::disconnect(&m_closer, nullptr, nullptr, nullptr);
  QObject::connect(&m_closer, &QTimer::timeout, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(-1);
  });
  m_timer.start();
}

QString ModalWatchdog::Disarm() {
  m_timer.stop();
  m_closer.stop();
  for (const QPointer<QTimer>& wait : PendingWaits()) delete wait.data();
  PendingWaits().clear();
  return m_fired;
}

void WhenModal(std::function<bool(QWidget*)> pred, std::function<void(QWidget*)> fn) {
  auto* poll = new QTimer;
  poll->setInterval(2);
  QObject::connect(poll, &QTimer::timeout, [poll, pred, fn] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !pred(modal)) return;
    poll->stop();
    poll->deleteLater();
    fn(modal);
  });
  poll->start();
  PendingWaits().emplace_back(poll);
}

int RunModal(CDialog& dialog, std::function<void()> steps) {
  WhenModal([&dialog](QWidget* w) { return w == dialog.GetSafeHwnd(); },
            [&dialog, steps](QWidget* w) {
              // Not QTest::qWaitForWindowActive: Qt counts an owned window
              // active while its owner still holds the focus, and a busy
              // machine delivers the window's own activation later.
              if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }))
                QTest::qFail("window not active", __FILE__, __LINE__);
              if (!QTest::currentTestFailed()) steps();
              if (QTest::currentTestFailed() && dialog.GetSafeHwnd()) dialog.EndDialog(-1);
            });
  return dialog.DoModal();
}

void Press(int key, Qt::KeyboardModifiers modifiers) {
  // A key goes where a user's would: to the focus of the modal window on
  // top. After a window opens or a box closes, the focus moves only once the
  // platform says so; until then it may sit in a window that input cannot
  // reach, which a key sent straight to a widget would still reach.
  const auto reachable = [] {
    QWidget* focus = QApplication::focusWidget();
    QWidget* modal = QApplication::activeModalWidget();
    return focus && (!modal || focus->window() == modal);
  };
  (void)QTest::qWaitFor(reachable);
  QWidget* target = reachable() ? QApplication::focusWidget() : QApplication::activeModalWidget();
  if (!target) return QTest::qFail("no window to press a key in", __FILE__, __LINE__);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

int RunUiTests(QObject& tests, int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InstallDialogAccessibility();
  AfxSetAppTitle(QStringLiteral("Torvane"));
  return QTest::qExec(&tests, argc, argv);
}

void ExpectBox(SeenBox& seen, Qt::Key key, std::function<void(QWidget* focus)> inBox) {
  WhenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
            [&seen, key, inBox](QWidget* w) {
              auto* box = static_cast<QMessageBox*>(w);
              ++seen.count;
              seen.text = box->text();
              seen.title = box->windowTitle();
              seen.icon = box->icon();
              seen.owner = box->parentWidget();
              for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
              QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
              if (inBox) inBox(focus);
              QTest::keyClick(focus, key);
            });
}
