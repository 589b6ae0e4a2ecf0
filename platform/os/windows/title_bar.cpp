// The title bar on Windows: the native window is made at once, and the
// title bar's menu is its own system menu: the dialog's items are appended
// to it, and the WM_SYSCOMMAND of one chosen there (from the window icon,
// Alt+Space or the caption) is taken from Qt's native events before Qt hands
// it to the system.
#include "title_bar.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <map>
#include <utility>

namespace {

struct Receiver {
  QPointer<QWidget> window;
  std::function<void(unsigned)> onChosen;
};

// The system's own commands start at SC_SIZE; the dialog's lie below.
constexpr WPARAM kFirstSystemCommand = 0xF000;

class SystemCommandFilter : public QAbstractNativeEventFilter {
 public:
  static SystemCommandFilter& Instance() {
    static SystemCommandFilter* filter = [] {
      auto* created = new SystemCommandFilter;
      QCoreApplication::instance()->installNativeEventFilter(created);
      return created;
    }();
    return *filter;
  }

  void Add(HWND handle, Receiver receiver) { m_receivers[handle] = std::move(receiver); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
    if (eventType != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0) >= kFirstSystemCommand) {
      return false;
    }
    const auto found = m_receivers.find(msg->hwnd);
    if (found == m_receivers.end()) return false;
    QWidget* window = found->second.window.data();
    if (!window || reinterpret_cast<HWND>(window->winId()) != msg->hwnd) {
      m_receivers.erase(found);
      return false;
    }
    // Delivered from the event loop, as the dialog's own popup delivers it,
    // not from inside the system's message dispatch.
    const auto id = static_cast<unsigned>(msg->wParam);
    QMetaObject::invokeMethod(
        window, [onChosen = found->second.onChosen, id] { onChosen(id); }, Qt::QueuedConnection);
    // Qt's event dispatcher, which sees posted messages first, asks for no
    // result.
    if (result) *result = 0;
    return true;
  }

 private:
  std::map<HWND, Receiver> m_receivers;
};

}  // namespace

void PrepareTitleBar(QWidget& window, const CMenu* menu, std::size_t firstItem,
                     std::function<void(unsigned)> onChosen) {
  const auto handle = reinterpret_cast<HWND>(window.winId());
  if (!menu || firstItem >= menu->Items().size()) return;
  const std::vector<CMenu::Item>& items = menu->Items();
  HMENU systemMenu = GetSystemMenu(handle, FALSE);
  if (!systemMenu) return;
  for (std::size_t i = firstItem; i < items.size(); ++i) {
    const CMenu::Item& item = items[i];
    // The item flags are the system's own values (MF_SEPARATOR, MF_GRAYED).
    const std::wstring text = item.text.toStdWString();
    AppendMenuW(systemMenu, item.flags, item.id,
                (item.flags & MF_SEPARATOR) ? nullptr : text.c_str());
  }
  SystemCommandFilter::Instance().Add(handle, Receiver{&window, std::move(onChosen)});
}
