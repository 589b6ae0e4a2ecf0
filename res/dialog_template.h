#pragma once

#include <cstddef>

// A dialog described as data: the window and each control in template order,
// with positions and sizes in dialog units of the template's font.

enum class ControlKind { PushButton, StaticText, StaticIcon, Edit };

struct ControlTemplate {
  ControlKind kind;
  int id;            // IDC_STATIC for none
  const char* text;  // UTF-8; empty for edits and icons
  int x, y, cx, cy;  // dialog units
  unsigned style;    // window and control style bits (window_styles.h)
  int iconId;        // the icon resource of a static icon, else 0
  int labels;        // the id of the field a static text labels, else IDC_STATIC
};

struct DialogTemplate {
  int id;
  const char* caption;   // UTF-8
  const char* fontFace;  // UTF-8
  int pointSize;
  int x, y, cx, cy;  // dialog units; cx and cy are the client area
  unsigned style;
  unsigned exStyle;
  const ControlTemplate* controls;
  std::size_t controlCount;
};

// The template of that id, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
