#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QMenu;
class QWidget;

// A menu as data: items with their command ids, texts and states. The Qt menu
// that shows it is built only when it opens.
class CMenu {
 public:
  struct Item {
    unsigned flags;  // MF_STRING or MF_SEPARATOR, with MF_GRAYED for a disabled item
    unsigned id;
    QString text;  // "&" marks the mnemonic; a tab, then the shortcut's text
  };

  void AppendMenu(unsigned flags, unsigned id = 0, const QString& text = {});
  // Enables or greys out the item with that command id; false when there is none.
  bool EnableMenuItem(unsigned id, bool enabled);

  // Opens the menu at a global position as a popup owned by owner. Opened from the keyboard, its
  // first enabled item is highlighted, so that the keys start there and a screen reader announces
  // the open menu; opened by the mouse, none is. A chosen item's id reaches
  // onChosen after the menu has closed, from the event loop, as the system
  // delivers a menu command.
  void TrackPopupMenu(QPoint globalPos, QWidget* owner, bool fromKeyboard,
                      std::function<void(unsigned)> onChosen) const;

  const std::vector<Item>& Items() const { return m_items; }

 private:
  std::vector<Item> m_items;
};

// The same popup for plain actions: a menu whose mnemonics also work with Alt
// held down, and which stays open when Alt alone is pressed.
QMenu* NewMnemonicMenu(QWidget* owner);
