#include "display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Goes through the same connection set-up (socket, authorisation, server
// greeting) that Qt's X11 platform will, so a server that refuses us is
// caught. Null when there is no answer.
xcb_connection_t* ConnectToXServer(const std::string& display) {
  if (display.empty()) return nullptr;
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection) == 0) return connection;
  xcb_disconnect(connection);
  return nullptr;
}

}  // namespace

DisplayEnvironment ReadDisplayEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY")};
}

QtPlatformRequest ReadQtPlatformRequest(const DisplayEnvironment& env) {
  // A list of "name[:options]" entries separated by ';', tried in order.
  bool namesX11 = false;
  std::string_view rest = env.qpaPlatform;
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    const std::string_view entry = rest.substr(0, end);
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb") {
      namesX11 = true;
    } else if (!name.empty()) {
      return QtPlatformRequest::kOther;
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return namesX11 ? QtPlatformRequest::kX11Only : QtPlatformRequest::kDefault;
}

DisplayProbe::DisplayProbe(const DisplayEnvironment& env) {
  if (ReadQtPlatformRequest(env) == QtPlatformRequest::kOther) {
    reachable_ = true;
    return;
  }
  x11Connection_ = ConnectToXServer(env.x11Display);
  reachable_ = x11Connection_ != nullptr;
}

DisplayProbe::~DisplayProbe() {
  Close();
}

void DisplayProbe::Close() {
  if (x11Connection_ == nullptr) return;
  xcb_disconnect(static_cast<xcb_connection_t*>(x11Connection_));
  x11Connection_ = nullptr;
}
