#pragma once

class QKeyEvent;

// The dialog keys Qt does not handle as the dialogs need, in one table: what
// a key does in a dialog window, whichever of its controls has the focus,
// and in one of its menus. Keys the table does not name belong to the
// focused control or menu, then to QDialog (Escape: reject(), Enter: the
// default button) and QMenu (the arrows, Enter, the items' "&" letters with
// or without Alt, Escape).

// Where the key was pressed.
enum class KeyContext { kDialog, kMenu };

enum class KeyCommand {
  kNone,           // the focused control's, menu's or QDialog's own key
  kEnter,          // clicks the focused push button; IDOK when no button is the default
  kHelp,           // the ID_HELP command; in a menu, the key goes to the menu's owner
  kClose,          // the system command Close
  kSystemMenu,     // opens the window's system menu
  kContextMenu,    // opens the focused control's own menu, else the system menu
  kMenuStaysOpen,  // Alt alone, which would close a plain Qt menu
};

KeyCommand CommandForKey(const QKeyEvent& event, KeyContext where);
