#pragma once

#include <string>
#include <string_view>
#include <vector>

// The help engine: hands the help file to the desktop's opener (xdg-open) and
// leaves it running on its own.

// Starts the opener on helpFilePath when that file exists. True once the
// opener has been executed; false when the file is missing (or is not a
// regular file), or when no opener is found or it cannot be executed. What
// the opener does afterwards, and its exit status, are not watched. The
// opener has no way to go to a help context, so it is given none: the file
// is shown from its start.
bool LaunchHelp(const std::string& helpFilePath);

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
