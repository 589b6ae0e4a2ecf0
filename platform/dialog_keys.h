#pragma once

#include <QChar>

class QKeyEvent;

// The dialog keyboard interface in one table: what a key does in a dialog
// window, whichever of its controls has the focus, and in one of its menus.
// Keys the table does not name belong to the focused control or menu.

// Where the key was pressed.
enum class KeyContext { kDialog, kMenu };

enum class KeyCommand {
  kNone,           // the focused control's or menu's own key
  kEnter,          // clicks the focused push button, else the default button (IDOK without one)
  kCancel,         // the IDCANCEL command
  kHelp,           // the ID_HELP command; in a menu, the key goes to the menu's owner
  kClose,          // the system command Close
  kSystemMenu,     // opens the window's system menu
  kContextMenu,    // opens the focused control's own menu, else the system menu
  kMenuStaysOpen,  // Alt alone, which would close a plain Qt menu
  kMenuMnemonic,   // a letter, with or without Alt: the menu item it marks
};

KeyCommand CommandForKey(const QKeyEvent& event, KeyContext where);

// The upper-case letter of a kMenuMnemonic key.
QChar MnemonicLetterOf(const QKeyEvent& event);
