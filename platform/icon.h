#pragma once

#include "win_defs.h"

class QPainter;

// The icon group of that id from the resources, built once; nullptr when the
// resources hold no such group.
HICON LoadIconResource(int id);

// Draws the icon at its standard size with its top-left corner at (x, y).
void DrawIcon(QPainter& painter, int x, int y, HICON icon);
