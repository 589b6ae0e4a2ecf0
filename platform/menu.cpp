#include "menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>

#include "dialog_keys.h"
#include "win_defs.h"

namespace {

// A QMenu whose style reaches menu bars by Alt closes when Alt is pressed,
// so the Alt+letter mnemonics of a window's menu would never arrive; this
// one stays open, and QMenu takes Alt+letter as the letter. F1 goes to the
// owner.
class MnemonicMenu : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (CommandForKey(*event, KeyContext::kMenu)) {
      case KeyCommand::kMenuStaysOpen:
        event->accept();
        return;
      case KeyCommand::kHelp:
        // The owner's window turns the key into its help command, and the
        // help handler closes this menu before it calls the help engine.
        if (QWidget* owner = parentWidget()) {
          event->accept();
          QKeyEvent key(event->type(), event->key(), event->modifiers(), event->text());
          QApplication::sendEvent(owner, &key);
          return;
        }
        break;
      default:
        break;
    }
    QMenu::keyPressEvent(event);
  }

  void keyReleaseEvent(QKeyEvent* event) override {
    if (CommandForKey(*event, KeyContext::kMenu) == KeyCommand::kMenuStaysOpen) {
      event->accept();
      return;
    }
    QMenu::keyReleaseEvent(event);
  }
};

}  // namespace

QMenu* NewMnemonicMenu(QWidget* owner) {
  QMenu* menu = new MnemonicMenu(owner);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  return menu;
}

void CMenu::AppendMenu(unsigned flags, unsigned id, const QString& text) {
  m_items.push_back(Item{flags, id, (flags & MF_SEPARATOR) ? QString() : text});
}

bool CMenu::EnableMenuItem(unsigned id, bool enabled) {
  for (Item& item : m_items) {
    if ((item.flags & MF_SEPARATOR) || item.id != id) continue;
    item.flags = enabled ? (item.flags & ~MF_GRAYED) : (item.flags | MF_GRAYED);
    return true;
  }
  return false;
}

void CMenu::TrackPopupMenu(QPoint globalPos, QWidget* owner, bool fromKeyboard,
                           std::function<void(unsigned)> onChosen) const {
  QMenu* menu = NewMnemonicMenu(owner);
  for (const Item& item : m_items) {
    if (item.flags & MF_SEPARATOR) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(item.text);
    action->setEnabled(!(item.flags & MF_GRAYED));
    const unsigned id = item.id;
    QObject::connect(action, &QAction::triggered, menu,
                     [owner = QPointer<QWidget>(owner), id, onChosen] {
                       if (!owner) return;
                       QMetaObject::invokeMethod(
                           owner, [id, onChosen] { onChosen(id); }, Qt::QueuedConnection);
                     });
  }
  menu->popup(globalPos);
  if (fromKeyboard) {
    for (QAction* action : menu->actions()) {
      if (action->isEnabled() && !action->isSeparator()) {
        menu->setActiveAction(action);
        break;
      }
    }
  }
}
