#pragma once

#include <QPoint>
#include <cstdint>
#include <optional>

#include "standard_ids.h"

class QIcon;
class QPainter;

// The handful of window-system names the dialogs are written against.

using HICON = const QIcon*;  // lives until the process ends; never released
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Messages.
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_ICONERASEBKGND = 0x0027;
constexpr unsigned WM_QUERYDRAGICON = 0x0037;
constexpr unsigned WM_CONTEXTMENU = 0x007B;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_SYSCOMMAND = 0x0112;

// Notification of a push button's click.
constexpr unsigned BN_CLICKED = 0;

// System commands.
constexpr unsigned SC_SIZE = 0xF000;
constexpr unsigned SC_MOVE = 0xF010;
constexpr unsigned SC_MINIMIZE = 0xF020;
constexpr unsigned SC_MAXIMIZE = 0xF030;
constexpr unsigned SC_CLOSE = 0xF060;
constexpr unsigned SC_KEYMENU = 0xF100;  // the system menu, opened from the keyboard
constexpr unsigned SC_RESTORE = 0xF120;

// Commands in this range that a dialog does not handle go on to the application.
constexpr unsigned kFirstAppCommand = 0x8000;
constexpr unsigned kLastAppCommand = 0xEFFF;

// System metrics.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// Menu item flags.
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_GRAYED = 0x0001;
constexpr unsigned MF_SEPARATOR = 0x0800;

// A message to a window, each of its parameters in its own type; only those
// of its kind are set.
struct Message {
  unsigned message = 0;
  unsigned id = 0;              // WM_COMMAND: the command or control id; WM_SYSCOMMAND: the command
  unsigned code = 0;            // WM_COMMAND: the notification
  LPARAM param = 0;             // WM_SYSCOMMAND: the parameter the handler is given
  std::optional<QPoint> at;     // WM_CONTEXTMENU: where the mouse opened it; none: the keyboard
  QPainter* painter = nullptr;  // WM_ICONERASEBKGND: the painting under way
};

inline Message PlainMessage(unsigned message) {
  Message msg;
  msg.message = message;
  return msg;
}

inline Message CommandMessage(unsigned id, unsigned code = BN_CLICKED) {
  Message msg = PlainMessage(WM_COMMAND);
  msg.id = id;
  msg.code = code;
  return msg;
}

inline Message SysCommandMessage(unsigned command) {
  Message msg = PlainMessage(WM_SYSCOMMAND);
  msg.id = command;
  return msg;
}
