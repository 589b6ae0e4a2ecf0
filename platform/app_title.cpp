#include "app_title.h"

namespace {
QString& Title() {
  static QString title;
  return title;
}
}  // namespace

const QString& AfxGetAppTitle() {
  return Title();
}

void AfxSetAppTitle(const QString& title) {
  Title() = title;
}

QString AppTitleFromPath(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
