// The display probe on a POSIX desktop: an X server through libxcb, a
// Wayland compositor by its socket.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

#include "os.h"

namespace {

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

// The compositor's socket as Wayland clients find it: WAYLAND_DISPLAY itself
// when it is a path, else that name in the runtime folder.
std::string WaylandSocketPath(const DisplayEnvironment& env) {
  if (env.waylandDisplay.empty()) return {};
  if (env.waylandDisplay.front() == '/') return env.waylandDisplay;
  if (env.runtimeDir.empty()) return {};
  return env.runtimeDir + "/" + env.waylandDisplay;
}

// Whether a compositor accepts a connection on its socket. A compositor does
// not go away when a client leaves, so this one is closed at once.
bool WaylandAnswers(const DisplayEnvironment& env) {
  const std::string path = WaylandSocketPath(env);
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

}  // namespace

DisplayProbe::DisplayProbe(const DisplayEnvironment& env) {
  const QtPlatformRequest request = ReadQtPlatformRequest(env);
  if (request != QtPlatformRequest::kOther) m_connection = ConnectToXServer(env.x11Display);
  const bool x11 = m_connection != nullptr;
  const bool wayland = request == QtPlatformRequest::kDefault && !x11 && WaylandAnswers(env);
  m_choice = ChooseQtPlatform(request, x11, wayland);
}

DisplayProbe::~DisplayProbe() {
  Close();
}

void DisplayProbe::Close() {
  if (m_connection == nullptr) return;
  xcb_disconnect(static_cast<xcb_connection_t*>(m_connection));
  m_connection = nullptr;
}
