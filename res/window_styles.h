#pragma once

// Window and control style bits, with the values the dialog templates were
// written in. Only the bits the two templates use are named.

// Window styles.
constexpr unsigned WS_POPUP = 0x80000000u;
constexpr unsigned WS_CHILD = 0x40000000u;
constexpr unsigned WS_VISIBLE = 0x10000000u;
constexpr unsigned WS_CAPTION = 0x00C00000u;
constexpr unsigned WS_BORDER = 0x00800000u;
constexpr unsigned WS_SYSMENU = 0x00080000u;
constexpr unsigned WS_THICKFRAME = 0x00040000u;
constexpr unsigned WS_GROUP = 0x00020000u;
constexpr unsigned WS_MINIMIZEBOX = 0x00020000u;  // same bit as WS_GROUP, on windows
constexpr unsigned WS_TABSTOP = 0x00010000u;
constexpr unsigned WS_MAXIMIZEBOX = 0x00010000u;  // same bit as WS_TABSTOP, on windows

// Dialog styles.
constexpr unsigned DS_MODALFRAME = 0x0080u;
constexpr unsigned DS_SETFONT = 0x0040u;

// Extended window styles.
constexpr unsigned WS_EX_APPWINDOW = 0x00040000u;  // a task-bar entry of its own

// Button styles.
constexpr unsigned BS_PUSHBUTTON = 0x0000u;
constexpr unsigned BS_DEFPUSHBUTTON = 0x0001u;

// Static styles.
constexpr unsigned SS_LEFT = 0x0000u;
constexpr unsigned SS_ICON = 0x0003u;
constexpr unsigned SS_NOPREFIX = 0x0080u;  // "&" is shown as such

// Edit styles.
constexpr unsigned ES_LEFT = 0x0000u;
constexpr unsigned ES_AUTOHSCROLL = 0x0080u;
constexpr unsigned ES_READONLY = 0x0800u;
