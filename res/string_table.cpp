#include "string_table.h"

#include "form_ids.h"
#include "resource_ids.h"
#include "standard_ids.h"

namespace {

struct StringEntry {
  unsigned id;
  std::string_view text;
};

// The program's own string, then the two standard ones it relies on, in the
// Simplified-Chinese wording of the original platform.
constexpr StringEntry kStrings[] = {
    {IDS_ABOUT_MENU, "关于 Torvane(&A)..."},
    {IDS_HELP_FAILED, "启动帮助失败。"},
    {IDS_ENTER_NUMBER, "请键入一个数。"},
};

}  // namespace

std::string_view FindResourceString(unsigned id) {
  for (const StringEntry& entry : kStrings) {
    if (entry.id == id) return entry.text;
  }
  return {};
}
