/*
 * Keeps one title in a function-local static, empty until set.
 */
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
