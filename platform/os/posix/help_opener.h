#pragma once

#include <string>
#include <string_view>
#include <vector>

// The help opener on a POSIX desktop (LaunchHelp, os.h) hands the help file
// to the desktop's opener, xdg-open, found on PATH, with these two.

// The first executable regular file named program in the ':'-separated
// directories of pathVariable (an empty entry is the current directory);
// program itself when it holds a '/'; empty when there is none.
std::string FindOnPath(std::string_view program, std::string_view pathVariable);

// Runs the program at programPath (an absolute or relative file, never looked
// up and never given to a shell) with exactly these arguments, argument zero
// included, in a session of its own with standard input and output on
// /dev/null. It is not our child when this returns, so it never lingers as a
// zombie. True when execution started, false when it could not.
bool StartDetached(const std::string& programPath, const std::vector<std::string>& arguments);
