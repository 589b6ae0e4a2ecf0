#pragma once

#include <cstdint>

#include "standard_ids.h"

class QIcon;
class QPainter;

// The handful of window-system names the dialogs are written against. The two
// handle types carry names of their own: Windows' own HICON and HDC, which
// Qt declares on Windows, are other types.

using IconHandle = const QIcon*;      // lives until the process ends; never released
using PaintDeviceHandle = QPainter*;  // valid for the length of one paint message
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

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
