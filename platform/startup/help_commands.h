#pragma once

#include <cstdint>

// The numbers the help handler passes to the help engine: its command and
// the dialogs' help contexts. The command F1 sends and the message shown when
// the engine cannot be started are standard ids (standard_ids.h).
namespace help {

// The help engine's show-context command.
inline constexpr unsigned HELP_CONTEXT = 0x0001;

// A dialog's help context is this base plus its template id.
inline constexpr std::uint32_t HID_BASE_RESOURCE = 0x20000;

constexpr std::uint32_t DialogHelpContext(unsigned templateId) {
  return HID_BASE_RESOURCE + templateId;
}

}  // namespace help
