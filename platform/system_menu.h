#pragma once

class CMenu;

// The standard items of a window's system menu for its style: the full menu
// (restore, move, size, minimise, maximise, a separator, close) for a window
// with a minimise or maximise box or a sizing frame, else only move and close.
void AppendStandardSystemItems(CMenu& menu, unsigned style);

// Enables each standard item as the window's style and state allow.
void UpdateSystemMenuStates(CMenu& menu, unsigned style, bool minimized, bool maximized);
