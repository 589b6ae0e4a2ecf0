#pragma once

#include <QPoint>
#include <optional>
#include <variant>

#include "win_defs.h"

// The messages a window is sent, one type for each kind, holding only what
// that kind carries: a handler is given its own kind's fields and no other.

// WM_COMMAND: a command, or a control's notification.
struct CommandMessage {
  explicit CommandMessage(unsigned commandId, unsigned notification = BN_CLICKED)
      : id(commandId), code(notification) {}
  unsigned id;    // the command or control id
  unsigned code;  // the notification
};

// WM_SYSCOMMAND: a command of the system menu, or one meant as such.
struct SysCommandMessage {
  explicit SysCommandMessage(unsigned systemCommand, LPARAM parameter = 0)
      : command(systemCommand), param(parameter) {}
  unsigned command;
  LPARAM param;  // handed to the handler as it is
};

// WM_PAINT.
struct PaintMessage {};

// WM_CLOSE.
struct CloseMessage {};

// WM_CONTEXTMENU.
struct ContextMenuMessage {
  std::optional<QPoint> at;  // where the mouse opened it; none: the keyboard
};

// WM_ICONERASEBKGND: the background under a minimised window's icon.
struct IconEraseBkgndMessage {
  PaintDeviceHandle hdc;  // the painting under way
};

// WM_QUERYDRAGICON: answered with the icon to show while the minimised
// window is dragged.
struct QueryDragIconMessage {};

using Message = std::variant<CommandMessage, SysCommandMessage, PaintMessage, CloseMessage,
                             ContextMenuMessage, IconEraseBkgndMessage, QueryDragIconMessage>;

// What handling a message answers: a number, or, for WM_QUERYDRAGICON, an
// icon.
using MessageResult = std::variant<LRESULT, IconHandle>;
