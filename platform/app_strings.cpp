/*
 * Keeps the title in a function-local static, made on first use, and converts table strings from
 * UTF-8 to QString by explicit length.
 */
#include "app_strings.h"

#include <string_view>

#include "string_table.h"

namespace {

QString& AppTitle() {
  static QString title;
  return title;
}

}  // namespace

const QString& AfxGetAppTitle() {
  return AppTitle();
}

void AfxSetAppTitle(const QString& title) {
  AppTitle() = title;
}

QString LoadResourceString(unsigned id) {
  const std::string_view text = FindResourceString(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
