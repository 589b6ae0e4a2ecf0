#pragma once

// Resource ids of the program's own resources. The ids of the number fields,
// the compute button and the number-entry message are the form's (form_ids.h).

constexpr int IDD_ABOUT = 100;  // the about box
constexpr int IDD_MAIN = 102;   // the calculator window
constexpr int IDI_APP = 128;    // the application icon group

constexpr unsigned IDS_ABOUT_MENU = 101;  // "关于 Torvane(&A)..."

// The about entry of the system menu: a multiple of 16 below the system's own
// command range (0xF000 and up), so handlers compare ids with the low four bits
// cleared.
constexpr unsigned IDM_ABOUT = 0x0010;

// No control id: static texts and the icon.
constexpr int IDC_STATIC = -1;

// The window class every window of the program carries (X11 WM_CLASS class
// part), so that a desktop entry can match its windows whatever the
// executable's file is called.
constexpr const char* kWindowClassName = "Torvane";

// The ID of the program's desktop entry (io.github.torvane.Torvane.desktop),
// which a Wayland compositor matches against the window's app id to find the
// launcher and the icon, as an X11 desktop matches StartupWMClass against
// kWindowClassName.
constexpr const char* kDesktopEntryId = "io.github.torvane.Torvane";
