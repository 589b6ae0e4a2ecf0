// The platform's entry point with an application whose main window cannot be
// created: its dialog names a template the resources do not hold. Prints
// whether the application still points at that dialog afterwards.
#include <cstdio>

#include "dialog.h"
#include "win_app.h"

namespace {

constexpr int kMissingTemplate = 0x7FFF;

class NoWindowApp : public CWinApp {
 public:
  bool InitInstance() override {
    CDialog dlg(kMissingTemplate);
    m_pMainWnd = &dlg;
    const int result = dlg.DoModal();
    std::printf("result=%d\nmainWnd=%s\n", result, m_pMainWnd ? "kept" : "cleared");
    // The entry point ends a failed start without flushing.
    std::fflush(stdout);
    return false;
  }
};

NoWindowApp theApp;

}  // namespace
