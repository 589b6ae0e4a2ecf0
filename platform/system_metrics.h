#pragma once

#include "win_defs.h"

// The system metrics the dialogs ask for; 0 for any other index.
int GetSystemMetrics(int index);
