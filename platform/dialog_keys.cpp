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

constexpr KeyBinding kKeys[] = {
    {KeyContext::kDialog, Qt::Key_Return, Qt::Key_Enter, Qt::NoModifier, KeyCommand::kEnter},
    {KeyContext::kDialog, Qt::Key_Escape, Qt::Key_Escape, Qt::NoModifier, KeyCommand::kCancel},
    {KeyContext::kDialog, Qt::Key_F1, Qt::Key_F1, Qt::NoModifier, KeyCommand::kHelp},
    {KeyContext::kDialog, Qt::Key_F4, Qt::Key_F4, Qt::AltModifier, KeyCommand::kClose},
    // Before the focused button sees it, which would take it for a Space.
    {KeyContext::kDialog, Qt::Key_Space, Qt::Key_Space, Qt::AltModifier, KeyCommand::kSystemMenu},
    {KeyContext::kDialog, Qt::Key_F10, Qt::Key_F10, Qt::ShiftModifier, KeyCommand::kContextMenu},
    // A menu holds the keyboard, but F1 is its owner's: help as from there.
    {KeyContext::kMenu, Qt::Key_F1, Qt::Key_F1, Qt::NoModifier, KeyCommand::kHelp},
    // Alt+letter is the letter, so Alt must not close the menu on its way.
    {KeyContext::kMenu, Qt::Key_Alt, Qt::Key_Alt, kAnyModifiers, KeyCommand::kMenuStaysOpen},
    {KeyContext::kMenu, Qt::Key_AltGr, Qt::Key_AltGr, kAnyModifiers, KeyCommand::kMenuStaysOpen},
    {KeyContext::kMenu, Qt::Key_A, Qt::Key_Z, Qt::NoModifier, KeyCommand::kMenuMnemonic},
    {KeyContext::kMenu, Qt::Key_A, Qt::Key_Z, Qt::AltModifier, KeyCommand::kMenuMnemonic},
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

QChar MnemonicLetterOf(const QKeyEvent& event) {
  return QChar(u'A' + (event.key() - Qt::Key_A));
}
