#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "win_app.h"

class CDialog;

// The application object of a test process: sends ID_HELP to the standard
// help handler, as the program's own does, and records each call of the help
// engine before making it (with no help file set it fails at once).
class TestApp : public CWinApp {
 public:
  struct HelpCall {
    std::uint32_t context;
    unsigned command;
  };

  bool OnCmdMsg(const CommandMessage& msg) override;
  bool WinHelp(std::uint32_t data, unsigned command) override;

  std::vector<HelpCall> helpCalls;
};

// Fails the running test when it is left waiting in a modal window longer
// than a test can take, then ends every modal window and popup so that the
// suite goes on instead of hanging. Arm it in init(), check it in cleanup().
class ModalWatchdog {
 public:
  void Arm(int timeoutMs = 15000);
  // Empty when the watchdog did not fire; else what was left open.
  QString Disarm();

 private:
  QTimer m_timer;
  QTimer m_closer;
  QString m_fired;
};

// Runs fn on the first visible active modal window that pred accepts, from
// the event loop (which is the loop of whichever modal window is running).
void WhenModal(std::function<bool(QWidget*)> pred, std::function<void(QWidget*)> fn);

// What a message box showed, recorded when it opened.
struct SeenBox {
  int count = 0;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QWidget* owner = nullptr;  // an identity only: the box and its owner may be gone
  QStringList buttons;
};

// Records the next message box, runs inBox with the widget holding its focus
// (when given), then dismisses it with the key there.
void ExpectBox(SeenBox& seen, Qt::Key key = Qt::Key_Return,
               std::function<void(QWidget* focus)> inBox = {});

// Runs the dialog modally, runs steps inside its loop once its window is
// shown and active, and returns DoModal's result. When a step fails, the
// dialog is ended with -1.
int RunModal(CDialog& dialog, std::function<void()> steps);

// A check that fails inside a step returns from that step only; this ends
// the calling test there, before it reads what went with the window.
#define RETURN_IF_A_STEP_FAILED()           \
  do {                                      \
    if (QTest::currentTestFailed()) return; \
  } while (false)

// Presses a key where the keyboard focus is.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Sets up the offscreen platform (unless QT_QPA_PLATFORM is set), the Qt
// application and the application title, then runs the test object.
int RunUiTests(QObject& tests, int argc, char** argv);

#define TORVANE_UI_TEST_MAIN(Class)       \
  int main(int argc, char** argv) {       \
    TestApp app;                          \
    Class tests;                          \
    return RunUiTests(tests, argc, argv); \
  }
