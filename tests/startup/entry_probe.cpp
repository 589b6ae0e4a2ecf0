// The platform's entry point with an application that, instead of running the
// calculator, prints what the entry point set up for it, one "key=value" line
// each, and ends without a message loop.
#include <QApplication>
#include <cstdio>

#include "win_app.h"

namespace {

void Print(const char* key, const QString& value) {
  std::printf("%s=%s\n", key, value.toUtf8().constData());
}

class ProbeApp : public CWinApp {
 public:
  bool InitInstance() override {
    Print("title", AfxGetAppTitle());
    Print("help", QString::fromStdString(m_helpFilePath));
    Print("arguments", QString::number(QCoreApplication::arguments().size()));
    Print("applicationName", QCoreApplication::applicationName());
    Print("desktopFileName", QGuiApplication::desktopFileName());
    Print("platform", QGuiApplication::platformName());
    Print("styleSheet", qApp->styleSheet());
    Print("layout",
          QGuiApplication::isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    return false;
  }
};

ProbeApp theApp;

}  // namespace
