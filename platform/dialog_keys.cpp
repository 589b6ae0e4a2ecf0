#include "dialog_keys.h"

#include <QKeyEvent>

namespace {

// Matches whatever modifiers are held.
constexpr Qt::KeyboardModifiers kAnyModifiers = Qt::KeyboardModifierMask;

struct KeyBinding {
  KeyContext where;
  int firstKey;
  int lastKey;
  Qt::KeyboardModifiers modifiers;  // exactly these, the keypad's aside
  KeyCommand command;
};

// Each row says what Qt would do with the key instead.
constexpr KeyBinding kKeys[] = {
    // Qt: a focused button takes Enter only as an autoDefault button, which
    // QDialog then makes the window's default, drawn and announced so; and
    // QDialog does nothing with Enter when no button is the default, where
    // the dialog sends IDOK.
    {KeyContext::kDialog, Qt::Key_Return, Qt::Key_Enter, Qt::NoModifier, KeyCommand::kEnter},
    // Qt: nothing (F1 is no shortcut of a dialog).
    {KeyContext::kDialog, Qt::Key_F1, Qt::Key_F1, Qt::NoModifier, KeyCommand::kHelp},
    // Qt: left to the window manager, which need not close the window.
    {KeyContext::kDialog, Qt::Key_F4, Qt::Key_F4, Qt::AltModifier, KeyCommand::kClose},
    // Qt: left to the window manager's own menu, and the focused button
    // would take it for a Space; so it is taken before the control sees it.
    {KeyContext::kDialog, Qt::Key_Space, Qt::Key_Space, Qt::AltModifier, KeyCommand::kSystemMenu},
    // Qt: only the Menu key opens a context menu.
    {KeyContext::kDialog, Qt::Key_F10, Qt::Key_F10, Qt::ShiftModifier, KeyCommand::kContextMenu},
    // Qt: the menu holds the keyboard and ignores F1, which is its owner's:
    // help as from there.
    {KeyContext::kMenu, Qt::Key_F1, Qt::Key_F1, Qt::NoModifier, KeyCommand::kHelp},
    // Qt: styles that reach a menu bar by Alt (Windows) close the menu on
    // Alt alone, so Alt+letter would never reach its item.
    {KeyContext::kMenu, Qt::Key_Alt, Qt::Key_Alt, kAnyModifiers, KeyCommand::kMenuStaysOpen},
    {KeyContext::kMenu, Qt::Key_AltGr, Qt::Key_AltGr, kAnyModifiers, KeyCommand::kMenuStaysOpen},
};

static_assert(Qt::Key_Enter == Qt::Key_Return + 1, "Return and the keypad's Enter are one range");

}  // namespace

KeyCommand CommandForKey(const QKeyEvent& event, KeyContext where) {
  const int key = event.key();
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  for (const KeyBinding& binding : kKeys) {
    if (binding.where != where || key < binding.firstKey || key > binding.lastKey) continue;
    if (binding.modifiers == kAnyModifiers || binding.modifiers == modifiers)
      return binding.command;
  }
  return KeyCommand::kNone;
}
