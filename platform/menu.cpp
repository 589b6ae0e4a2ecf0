#include "menu.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>

#include "win_defs.h"

namespace {

QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1].toUpper();
    ++i;
  }
  return {};
}

// A plain QMenu closes when Alt is pressed, so the Alt+letter mnemonics of a
// window's menu would never arrive; this one treats Alt+letter as the letter.
class MnemonicMenu : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key == Qt::Key_Alt || key == Qt::Key_AltGr) {
      event->accept();
      return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((mods == Qt::NoModifier || mods == Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z) {
      const QChar letter(u'A' + (key - Qt::Key_A));
      for (QAction* action : actions()) {
        if (action->isEnabled() && !action->isSeparator() && MnemonicOf(action->text()) == letter) {
          event->accept();
          close();
          action->trigger();
          return;
        }
      }
    }
    QMenu::keyPressEvent(event);
  }

  void keyReleaseEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Alt || event->key() == Qt::Key_AltGr) {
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

QMenu* CMenu::TrackPopupMenu(QPoint globalPos, QWidget* owner,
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
  return menu;
}
