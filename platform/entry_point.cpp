// The process's entry: Qt, then the application object's InitInstance.

#include <QApplication>

#include "app_title.h"
#include "resource_ids.h"
#include "win_app.h"

int main(int argc, char** argv) {
  // The program reads no options: Qt sees the program's name only, so it
  // honours none of its own (-stylesheet, -reverse, ...).
  char fallbackName[] = "Torvane";
  char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  QApplication application(qtArgc, qtArgv);
  QCoreApplication::setApplicationName(QString::fromLatin1(kWindowClassName));
  AfxSetAppTitle(AppTitleFromPath(qtArgv[0]));

  CWinApp* app = AfxGetApp();
  if (!app) return 255;
  // With false the application is done: no message loop of its own.
  return app->InitInstance() ? QApplication::exec() : 0;
}
