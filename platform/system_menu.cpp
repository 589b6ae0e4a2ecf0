/*
 * Builds a window's system menu from its style bits, then sets which items are enabled from the
 * same bits and the window's state. Both steps find an item by its SC_ command, so the two lists
 * must stay in step.
 */
#include "system_menu.h"

#include "menu.h"
#include "win_defs.h"
#include "window_styles.h"

namespace {

bool HasFullMenu(unsigned style) {
  return (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) != 0;
}

}  // namespace

void AppendStandardSystemItems(CMenu& menu, unsigned style) {
  if (HasFullMenu(style)) {
    menu.AppendMenu(MF_STRING, SC_RESTORE, QStringLiteral("还原(&R)"));
    menu.AppendMenu(MF_STRING, SC_MOVE, QStringLiteral("移动(&M)"));
    menu.AppendMenu(MF_STRING, SC_SIZE, QStringLiteral("大小(&S)"));
    menu.AppendMenu(MF_STRING, SC_MINIMIZE, QStringLiteral("最小化(&N)"));
    menu.AppendMenu(MF_STRING, SC_MAXIMIZE, QStringLiteral("最大化(&X)"));
    menu.AppendMenu(MF_SEPARATOR);
  } else {
    menu.AppendMenu(MF_STRING, SC_MOVE, QStringLiteral("移动(&M)"));
  }
  menu.AppendMenu(MF_STRING, SC_CLOSE, QStringLiteral("关闭(&C)\tAlt+F4"));
}

void UpdateSystemMenuStates(CMenu& menu, unsigned style, bool minimized, bool maximized) {
  // With WS_MINIMIZEBOX alone and a normal window, move, minimise and close are enabled; restore,
  // size and maximise are not.
  const bool normal = !minimized && !maximized;
  menu.EnableMenuItem(SC_RESTORE, !normal);
  menu.EnableMenuItem(SC_MOVE, !maximized);
  menu.EnableMenuItem(SC_SIZE, normal && (style & WS_THICKFRAME));
  menu.EnableMenuItem(SC_MINIMIZE, !minimized && (style & WS_MINIMIZEBOX));
  menu.EnableMenuItem(SC_MAXIMIZE, !maximized && (style & WS_MAXIMIZEBOX));
  menu.EnableMenuItem(SC_CLOSE, true);
}
