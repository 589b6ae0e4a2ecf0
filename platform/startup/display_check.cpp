/*
 * Turns the display variables and the results of probing into the name of the Qt platform to
 * start. The variables are read into one structure, the platform request is parsed from it, and
 * the choice weighs that request against which servers answered. Nothing here contacts a display;
 * the caller passes in what it found.
 */
#include "display_check.h"

#include <cstdlib>
#include <string_view>

namespace {

std::string Variable(const char* name) {
  // getenv gives null for an unset variable, which must not reach the string constructor.
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

DisplayEnvironment ReadDisplayEnvironment() {
  // The values fill the structure by position, so their order must stay that of its fields.
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
          Variable("XDG_RUNTIME_DIR")};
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
      // One name other than xcb settles it, wherever it stands: "xcb;wayland" gives kOther, while
      // "xcb:a;;xcb" gives kX11Only because the empty entry is skipped.
      return QtPlatformRequest::kOther;
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return namesX11 ? QtPlatformRequest::kX11Only : QtPlatformRequest::kDefault;
}

QtPlatformChoice ChooseQtPlatform(QtPlatformRequest request, bool x11Answers, bool waylandAnswers) {
  switch (request) {
    case QtPlatformRequest::kOther:
      return QtPlatformChoice::kAsAsked;
    case QtPlatformRequest::kX11Only:
      return x11Answers ? QtPlatformChoice::kX11 : QtPlatformChoice::kNone;
    case QtPlatformRequest::kDefault:
      break;
  }
  if (x11Answers) return QtPlatformChoice::kX11;
  return waylandAnswers ? QtPlatformChoice::kWayland : QtPlatformChoice::kNone;
}

std::string QtPlatformName(QtPlatformChoice choice) {
  switch (choice) {
    case QtPlatformChoice::kX11:
      return "xcb";
    case QtPlatformChoice::kWayland:
      return "wayland";
    case QtPlatformChoice::kAsAsked:
    case QtPlatformChoice::kNone:
      break;
  }
  return {};
}
