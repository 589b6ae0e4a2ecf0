#include "qt_message_filter.h"

#include <QtGlobal>
#include <utility>

#include "os.h"
#include "start_failure.h"

namespace {

// Set once before Qt starts, read only by the handler; never freed, so it
// stays valid for a fatal message raised while static objects are destroyed.
const std::string* g_title = nullptr;

void FilterQtMessage(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) EndFailedStart(g_title != nullptr ? *g_title : "", kWindowSystemReason);
}

}  // namespace

void InstallQtMessageFilter(std::string applicationTitle) {
  delete g_title;
  g_title = new std::string(std::move(applicationTitle));
  qInstallMessageHandler(FilterQtMessage);
}
