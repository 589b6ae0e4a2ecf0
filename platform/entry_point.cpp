// The process's entry: the application's identity from its executable, the
// display check, Qt, then the application object's InitInstance.

#include <QApplication>
#include <string>

#include "accessible_controls.h"
#include "app_identity.h"
#include "os.h"
#include "qt_message_filter.h"
#include "resource_ids.h"
#include "start_failure.h"
#include "win_app.h"

int main(int argc, char** argv) {
  char fallbackName[] = "Torvane";
  char* programName = argc > 0 && argv[0] ? argv[0] : fallbackName;

  // The file actually running names the application: a copy or a hard link
  // renames it, a symbolic link does not.
  std::string exePath = ReadExePath();
  if (exePath.empty()) exePath = programName;
  const std::string title = AppTitleFromExePath(exePath);

  InstallQtMessageFilter(title);
  // Qt's X11 platform aborts when it cannot open its display; find out first.
  DisplayProbe display(ReadDisplayEnvironment());
  if (!display.reachable()) EndFailedStart(title, kNoDisplayReason);

  // The program reads no options: Qt sees the program's name only, so it
  // honours none of its own (-stylesheet, -reverse, ...), and the platform
  // the probe chose, if it chose one: X11 wherever an X server answers,
  // through XWayland on a Wayland session, since the window centres itself
  // and a Wayland client cannot; Wayland where only a compositor answers.
  char platformOption[] = "-platform";
  std::string platform = display.platform();
  char* qtArgv[] = {programName, platformOption, platform.data(), nullptr};
  int qtArgc = platform.empty() ? 1 : 3;
  if (qtArgc == 1) qtArgv[1] = nullptr;
  QApplication application(qtArgc, qtArgv);
  display.Close();
  InstallDialogAccessibility();
  // The window's WM_CLASS, which the desktop entry's StartupWMClass names.
  // No display name: Qt would append it to every caption.
  QCoreApplication::setApplicationName(QString::fromLatin1(kWindowClassName));
  // The window's Wayland app id, which names the desktop entry.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryId));
  AfxSetAppTitle(QString::fromStdString(title));

  CWinApp* app = AfxGetApp();
  if (!app) EndFailedStart(title, kNoApplicationReason);
  app->m_helpFilePath = HelpFilePathFromExePath(exePath);
  const bool runLoop = app->InitInstance();
  // A main window that never opened is no success, whatever InitInstance says.
  if (app->MainWndFailed()) EndFailedStart(title, kNoMainWindowReason);
  // With false the application is done: no message loop of its own.
  return runLoop ? QApplication::exec() : 0;
}
