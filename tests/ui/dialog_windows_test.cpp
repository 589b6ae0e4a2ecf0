// The calculator window and the about box as Windows itself sees them: the
// title bar's own system menu holding the about item, which opens the about
// box; both windows' frames centred as the system measures them; F1 where
// the shell has nothing to open the help file with.

#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include "about_box.h"
#include "dialog_test_support.h"
#include "resource_ids.h"

// Last, so that its macros (SendMessage, MessageBox ...) rename nothing of
// the dialogs' own.
#include <windows.h>

namespace {

HWND Handle(CDialog& dialog) {
  return reinterpret_cast<HWND>(dialog.GetSafeHwnd()->winId());
}

QRect FrameOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// The work area of the window's monitor: the screen without the task bar.
QRect WorkAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
  const RECT& r = info.rcWork;
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QString Describe(const QRect& box, const QRect& over) {
  return QStringLiteral("%1,%2 %3x%4 over %5,%6 %7x%8")
      .arg(box.x())
      .arg(box.y())
      .arg(box.width())
      .arg(box.height())
      .arg(over.x())
      .arg(over.y())
      .arg(over.width())
      .arg(over.height());
}

bool CentredOver(const QRect& box, const QRect& over) {
  return qAbs(box.center().x() - over.center().x()) <= 1 &&
         qAbs(box.center().y() - over.center().y()) <= 1;
}

const QString kAboutTitle = QStringLiteral("关于 Torvane");

// The system's frame of the about box as it first shows, before anything
// could move it on.
class FirstShowing : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget && widget->isWindow() &&
        widget->windowTitle() == kAboutTitle && frame.isNull()) {
      frame = FrameOf(reinterpret_cast<HWND>(widget->winId()));
    }
    return false;
  }
  QRect frame;
};

}  // namespace

class DialogWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { m_fixture.Init(); }
  void cleanup() { m_fixture.Cleanup(); }

  void titleBarMenuEndsWithTheAboutItem() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      HMENU menu = GetSystemMenu(Handle(dlg), FALSE);
      QVERIFY(menu);
      const int count = GetMenuItemCount(menu);
      QVERIFY(count >= 2);
      QVERIFY(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR);
      QCOMPARE(GetMenuItemID(menu, count - 1), IDM_ABOUT);
      wchar_t text[64] = {};
      GetMenuStringW(menu, static_cast<UINT>(count - 1), text, 64, MF_BYPOSITION);
      QCOMPARE(QString::fromWCharArray(text), QStringLiteral("关于 Torvane(&A)..."));
      QVERIFY(!(GetMenuState(menu, static_cast<UINT>(count - 1), MF_BYPOSITION) & MF_GRAYED));
      Press(Qt::Key_Escape);
    });
  }

  // As the system sends the command chosen on the title bar's menu.
  void titleBarMenuOpensTheAboutBox() {
    CTorvaneDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;  // as the application runs it
    bool seen = false;
    RunModal(dlg, [&] {
      WhenModal([](QWidget* w) { return w->windowTitle() == kAboutTitle; },
                [&](QWidget* about) {
                  seen = true;
                  QTest::keyClick(about->focusWidget() ? about->focusWidget() : about,
                                  Qt::Key_Escape);
                });
      PostMessageW(Handle(dlg), WM_SYSCOMMAND, IDM_ABOUT, 0);
      QTRY_VERIFY(seen);
      QTRY_COMPARE(QApplication::activeModalWidget(), dlg.GetSafeHwnd());
      Press(Qt::Key_Escape);
    });
    QVERIFY(seen);
  }

  // The frames as soon as each window shows: the main window in the
  // system's work area, the about box over the main window as the system
  // measures both.
  void framesCentredAsTheSystemSeesThem() {
    CTorvaneDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    RunModal(dlg, [&] {
      const HWND main = Handle(dlg);
      // Qt's frame, as Wine's own borders around a dialog frame are not
      // those Qt is told of (4 pixels on three sides): both dialogs have
      // them, so the system's frames are compared with each other below.
      const QRect mainFrame = dlg.GetSafeHwnd()->frameGeometry();
      QVERIFY2(CentredOver(mainFrame, WorkAreaOf(main)),
               qPrintable(Describe(mainFrame, WorkAreaOf(main))));
      QRect aboutFrame;
      WhenModal([](QWidget* w) { return w->windowTitle() == kAboutTitle; },
                [&](QWidget* about) {
                  aboutFrame = FrameOf(reinterpret_cast<HWND>(about->winId()));
                  QTest::keyClick(about->focusWidget() ? about->focusWidget() : about,
                                  Qt::Key_Escape);
                });
      FirstShowing shown;
      qApp->installEventFilter(&shown);
      CAboutBox about;
      about.DoModal();
      qApp->removeEventFilter(&shown);
      QVERIFY(!aboutFrame.isNull());
      QVERIFY2(CentredOver(shown.frame, FrameOf(main)),
               qPrintable(QStringLiteral("as it showed: ") + Describe(shown.frame, FrameOf(main))));
      QVERIFY2(CentredOver(aboutFrame, FrameOf(main)),
               qPrintable(Describe(aboutFrame, FrameOf(main))));
      Press(Qt::Key_Escape);
    });
  }

  // The shell is asked, shows no chooser of its own, and the failure is the
  // platform's message over the window.
  void f1WhereNothingOpensTheHelpFile() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString file = scratch.filePath(QStringLiteral("Torvane.torvanenone"));
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    AfxGetApp()->m_helpFilePath = file.toStdString();
    CTorvaneDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    SeenBox box;
    const QWidget* window = nullptr;
    RunModal(dlg, [&] {
      window = dlg.GetSafeHwnd();
      ExpectBox(box);
      Press(Qt::Key_F1);
      QCOMPARE(box.count, 1);
      Press(Qt::Key_Escape);
    });
    AfxGetApp()->m_helpFilePath.clear();
    QCOMPARE(box.text, QStringLiteral("启动帮助失败。"));
    // The window is gone by now: compared as an identity, never read.
    QCOMPARE(static_cast<const void*>(box.owner), static_cast<const void*>(window));
  }

 private:
  DialogSuiteFixture m_fixture;
};

TORVANE_UI_TEST_MAIN(DialogWindowsTest)
#include "dialog_windows_test.moc"
