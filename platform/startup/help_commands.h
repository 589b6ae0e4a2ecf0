#pragma once

#include <cstdint>

// The numbers the help path passes along: the command F1 sends, the help
// engine's command, the dialogs' help contexts and the message shown when the
// engine cannot be started. Kept in their own namespace so that the dialog
// layer's own spelling of the same ids can sit beside them.
namespace help {

// The command F1 sends to the main window (57670).
inline constexpr unsigned ID_HELP = 0xE146;

// The help engine's show-context command.
inline constexpr unsigned HELP_CONTEXT = 0x0001;

// A dialog's help context is this base plus its template id.
inline constexpr std::uint32_t HID_BASE_RESOURCE = 0x20000;

constexpr std::uint32_t DialogHelpContext(unsigned templateId) {
  return HID_BASE_RESOURCE + templateId;
}

// String 61703, "启动帮助失败。", shown in a message box when LaunchHelp fails.
inline constexpr unsigned IDP_FAILED_TO_LAUNCH_HELP = 0xF107;

}  // namespace help
