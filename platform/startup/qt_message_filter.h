#pragma once

#include <string>

// Keeps Qt's own messages off standard error: debug, info, warning and
// critical messages (font substitution for the Song faces, for instance) are
// dropped, and a fatal one, which Qt raises when its platform cannot start,
// ends the process as a failed start instead of an abort with a core dump.
// applicationTitle opens the one line then written.
void InstallQtMessageFilter(std::string applicationTitle);
