#pragma once

#include <string>
#include <string_view>

// A start that cannot bring up the window ends here: one line on standard
// error and exit status 255, with no window, no core dump and no exit
// handlers (a half-initialised Qt must not run its destructors).

inline constexpr int kStartFailureStatus = 255;

inline constexpr std::string_view kNoDisplayReason =
    "cannot open an X display (DISPLAY unset or unreachable)";
inline constexpr std::string_view kWindowSystemReason = "cannot initialise the window system";
inline constexpr std::string_view kNoMainWindowReason = "cannot create the main window";
inline constexpr std::string_view kNoApplicationReason = "no application object";

// "<title>: <reason>\n".
std::string StartFailureLine(std::string_view title, std::string_view reason);

[[noreturn]] void EndFailedStart(std::string_view title, std::string_view reason);
