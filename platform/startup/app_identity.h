#pragma once

#include <string>
#include <string_view>

// What the program knows about itself from the path of its own executable
// (ReadExePath, os.h):
// the application title every message box carries and the help file F1 asks
// for. Both follow the file's name, so a renamed copy or a hard link renames
// the application; a symbolic link does not, because the kernel resolves it.

// The title: the last path component without its extension (the path's
// separators are the system's, PathSeparators in os.h). The kernel's
// " (deleted)" marker of a replaced executable is not part of the name.
// A leading dot starts a hidden name, not an extension (".calc" stays
// ".calc", ".calc.bin" gives ".calc").
std::string AppTitleFromExePath(std::string_view exePath);

// The help file: the full path with only the file name's own extension
// replaced by ".HLP" (or ".HLP" appended when it has none). Dots in the
// directories are left alone: "/opt/x.y/Torvane" gives "/opt/x.y/Torvane.HLP".
std::string HelpFilePathFromExePath(std::string_view exePath);
