#pragma once

#include <cstdint>

#include "standard_ids.h"

class QIcon;

// The handful of window-system names the dialogs are written against.

using HICON = const QIcon*;  // lives until the process ends; never released
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Messages.
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_ICONERASEBKGND = 0x0027;
constexpr unsigned WM_QUERYDRAGICON = 0x0037;
constexpr unsigned WM_CONTEXTMENU = 0x007B;  // lParam: the point, or kContextMenuFromKeyboard
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_SYSCOMMAND = 0x0112;

// Notification of a push button's click, in the high word of a command.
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

struct Message {
  unsigned message;
  WPARAM wParam;
  LPARAM lParam;
};

constexpr unsigned LOWORD(WPARAM w) {
  return static_cast<unsigned>(w & 0xFFFFu);
}
constexpr unsigned HIWORD(WPARAM w) {
  return static_cast<unsigned>((w >> 16) & 0xFFFFu);
}
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) {
  return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}

// A point in screen coordinates, each a signed 16-bit word.
constexpr LPARAM MAKELPARAM(int x, int y) {
  return static_cast<LPARAM>((static_cast<unsigned>(x) & 0xFFFFu) |
                             ((static_cast<unsigned>(y) & 0xFFFFu) << 16));
}
constexpr int GET_X_LPARAM(LPARAM l) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(l & 0xFFFF));
}
constexpr int GET_Y_LPARAM(LPARAM l) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((l >> 16) & 0xFFFF));
}
// WM_CONTEXTMENU's point when the keyboard opened the menu.
constexpr LPARAM kContextMenuFromKeyboard = -1;
