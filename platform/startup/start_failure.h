#pragma once

#include <string>
#include <string_view>

// The reasons a start cannot go on, and the one line that reports one
// (EndFailedStart, os.h, ends the process with it).

inline constexpr int kStartFailureStatus = 255;

inline constexpr std::string_view kNoDisplayReason =
    "cannot open an X display (DISPLAY unset or unreachable)";
inline constexpr std::string_view kWindowSystemReason = "cannot initialise the window system";
inline constexpr std::string_view kNoMainWindowReason = "cannot create the main window";
inline constexpr std::string_view kNoApplicationReason = "no application object";

// "<title>: <reason>\n".
std::string StartFailureLine(std::string_view title, std::string_view reason);
