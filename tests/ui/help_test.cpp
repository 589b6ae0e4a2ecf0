// F1 in the calculator window and the about box: the help context the
// standard help handler finds, the help engine's opener and its one argument,
// the cancelled menu and capture, and the message box when help cannot start.

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "about_box.h"
#include "form_ids.h"
#include "help_commands.h"
#include "recording_opener.h"
#include "torvane_dlg.h"
#include "win_app.h"
#include "win_defs.h"
#include "window_test_support.h"

namespace {

// Where F1 is pressed, and what holds the focus and the mouse capture then.
enum class Where {
  MainButton,         // the compute button of the main window, as at start
  MainField,          // a number field of the main window
  AboutBox,           // the about box's OK button
  AboutWithoutFocus,  // the about box running, no widget with the focus
  CaptureInMain,      // the main window holding the capture, the about box the focus
};

TestApp& App() {
  return *static_cast<TestApp*>(AfxGetApp());
}

void SendHelpCommand(CDialog& dialog) {
  dialog.SendCommand(ID_HELP, 0);
}

// Presses F1 in the window and focus that where names, inside the running
// main window dlg; the about box is opened over it when where asks for it.
void HelpFrom(CTorvaneDlg& dlg, Where where) {
  switch (where) {
    case Where::MainButton:
      dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_COMPUTE));
      Press(Qt::Key_F1);
      return;
    case Where::MainField:
      dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_TI));
      Press(Qt::Key_F1);
      return;
    case Where::AboutBox:
    case Where::AboutWithoutFocus:
    case Where::CaptureInMain:
      break;
  }
  CAboutBox about;
  RunModal(about, [&] {
    if (where == Where::AboutWithoutFocus) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      focus->clearFocus();
      QVERIFY(!QApplication::focusWidget());
      SendHelpCommand(about);
      about.EndDialog(IDCANCEL);
      return;
    }
    if (where == Where::CaptureInMain) dlg.GetDlgItem(IDC_COMPUTE)->grabMouse();
    Press(Qt::Key_F1);
    Press(Qt::Key_Escape);
  });
}

}  // namespace

Q_DECLARE_METATYPE(Where)

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(m_scratch.isValid());
    const QDir root(m_scratch.path());
    QVERIFY(root.mkpath(AwkwardFolderName()));
    m_opener = std::make_unique<RecordingOpener>(root.filePath(QStringLiteral("bin")));
    QVERIFY(m_opener->ready());
    m_helpFile = QDir::toNativeSeparators(
        root.filePath(AwkwardFolderName() + QStringLiteral("/Torvane.HLP")));
    QFile help(m_helpFile);
    QVERIFY(help.open(QIODevice::WriteOnly));
  }
  void cleanupTestCase() { m_opener.reset(); }

  void init() {
    m_watchdog.Arm();
    App().helpCalls.clear();
    App().m_helpFilePath = ProgramPath(m_helpFile);
    m_opener->Reset();
  }
  void cleanup() {
    App().m_helpFilePath.clear();
    AfxSetAppTitle(QStringLiteral("Torvane"));
    const QString fired = m_watchdog.Disarm();
    QVERIFY2(fired.isEmpty(), qPrintable(fired));
  }

  void contextAndOpener_data() {
    QTest::addColumn<Where>("where");
    QTest::addColumn<unsigned>("context");
    QTest::newRow("main window, button focused") << Where::MainButton << 0x20066u;
    QTest::newRow("main window, field focused") << Where::MainField << 0x20066u;
    QTest::newRow("about box") << Where::AboutBox << 0x20064u;
    QTest::newRow("about box without focus: the last active pop-up")
        << Where::AboutWithoutFocus << 0x20064u;
    QTest::newRow("capture in the main window comes before the about box's focus")
        << Where::CaptureInMain << 0x20066u;
  }
  void contextAndOpener() {
    QFETCH(Where, where);
    QFETCH(unsigned, context);
    CTorvaneDlg dlg;
    App().m_pMainWnd = &dlg;  // as the application runs it
    int boxes = 0;
    WhenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [&boxes](QWidget* w) {
                ++boxes;
                static_cast<QDialog*>(w)->done(0);
              });
    RunModal(dlg, [&] {
      HelpFrom(dlg, where);
      QVERIFY(!QWidget::mouseGrabber());
      QTRY_VERIFY(m_opener->Opened());
      Press(Qt::Key_Escape);
    });
    RETURN_IF_A_STEP_FAILED();
    QCOMPARE(App().helpCalls.size(), std::size_t{1});
    QCOMPARE(App().helpCalls[0].context, std::uint32_t{context});
    QCOMPARE(App().helpCalls[0].command, help::HELP_CONTEXT);
    QCOMPARE(boxes, 0);
    // Exactly one argument, the file's whole path; no shell ever saw it.
    QCOMPARE(m_opener->Arguments(), (QStringList{QStringLiteral("1"), m_helpFile}));
    QVERIFY(!QFile::exists(QStringLiteral("pwned")) && !QFile::exists(QStringLiteral("pwned2")));
  }

  void openMenuIsClosedFirst() {
    CTorvaneDlg dlg;
    App().m_pMainWnd = &dlg;
    RunModal(dlg, [&] {
      dlg.TrackSystemMenu(QPoint(0, 0));
      QVERIFY(QApplication::activePopupWidget());
      SendHelpCommand(dlg);
      QVERIFY(!QApplication::activePopupWidget());
      QTRY_VERIFY(m_opener->Opened());
      dlg.EndDialog(IDCANCEL);  // as in f1InAnOpenMenu
    });
    QCOMPARE(App().helpCalls.size(), std::size_t{1});
    QCOMPARE(App().helpCalls[0].context, std::uint32_t{0x20066});
  }

  // F1 pressed in the menu itself, which holds the keyboard while it is open.
  void f1InAnOpenMenu_data() {
    QTest::addColumn<int>("menu");  // 0 the system menu, 1 a field's edit menu
    QTest::addColumn<bool>("inAbout");
    QTest::addColumn<bool>("helpFile");
    QTest::addColumn<unsigned>("context");
    QTest::newRow("system menu, help file") << 0 << false << true << 0x20066u;
    QTest::newRow("system menu, no help file") << 0 << false << false << 0x20066u;
    QTest::newRow("edit menu of a result field, help file") << 1 << false << true << 0x20066u;
    QTest::newRow("edit menu of an input, no help file") << 1 << false << false << 0x20066u;
    QTest::newRow("the about box's system menu, no help file") << 0 << true << false << 0x20064u;
  }
  void f1InAnOpenMenu() {
    QFETCH(int, menu);
    QFETCH(bool, inAbout);
    QFETCH(bool, helpFile);
    QFETCH(unsigned, context);
    if (!helpFile) {
      App().m_helpFilePath = ProgramPath(m_scratch.filePath("none/Torvane.HLP"));
    }
    CTorvaneDlg dlg;
    App().m_pMainWnd = &dlg;
    SeenBox box;
    bool menuWasOpen = false;
    bool menuClosedBeforeTheBox = false;
    const auto f1InTheMenu = [&](CDialog& owner) {
      if (menu == 0) {
        owner.TrackSystemMenu(QPoint(0, 0));
      } else {
        QWidget* field = owner.GetDlgItem(helpFile ? IDC_INV_A1 : IDC_KP);
        owner.GotoDlgCtrl(field);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                field->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(field, &event);
      }
      QWidget* popup = QApplication::activePopupWidget();
      QVERIFY(popup);
      menuWasOpen = true;
      if (!helpFile) {
        ExpectBox(box, Qt::Key_Return, [&menuClosedBeforeTheBox](QWidget*) {
          menuClosedBeforeTheBox = !QApplication::activePopupWidget();
        });
      }
      QTest::keyClick(popup, Qt::Key_F1);
      QVERIFY(!QApplication::activePopupWidget());
      if (helpFile) QTRY_VERIFY(m_opener->Opened());
    };
    QWidget* expectedOwner = nullptr;
    RunModal(dlg, [&] {
      if (inAbout) {
        CAboutBox about;
        RunModal(about, [&] {
          expectedOwner = about.GetSafeHwnd();
          f1InTheMenu(about);
          about.EndDialog(IDCANCEL);
        });
      } else {
        expectedOwner = dlg.GetSafeHwnd();
        f1InTheMenu(dlg);
      }
      // Not by a key: the offscreen platform gives the keyboard back from a
      // closed menu only when a window asks for it.
      dlg.EndDialog(IDCANCEL);
    });
    RETURN_IF_A_STEP_FAILED();
    QVERIFY(menuWasOpen);
    QCOMPARE(App().helpCalls.size(), std::size_t{1});
    QCOMPARE(App().helpCalls[0].context, std::uint32_t{context});
    if (helpFile) {
      QCOMPARE(m_opener->Arguments(), (QStringList{QStringLiteral("1"), m_helpFile}));
      QCOMPARE(box.count, 0);
    } else {
      QCOMPARE(box.count, 1);
      QCOMPARE(box.text, QStringLiteral("启动帮助失败。"));
      QCOMPARE(static_cast<const void*>(box.owner), static_cast<const void*>(expectedOwner));
      QVERIFY(menuClosedBeforeTheBox);
    }
  }

  void failureIsShownOverTheWindowF1ComesFrom_data() {
    QTest::addColumn<Where>("where");
    QTest::newRow("main window") << Where::MainField;
    QTest::newRow("about box") << Where::AboutBox;
  }
  void failureIsShownOverTheWindowF1ComesFrom() {
    QFETCH(Where, where);
    App().m_helpFilePath = ProgramPath(m_scratch.filePath("none/Torvane.HLP"));
    AfxSetAppTitle(QStringLiteral("calc.v2"));
    CTorvaneDlg dlg;
    App().m_pMainWnd = &dlg;
    SeenBox box;
    std::size_t helpCallsAfterF1 = 0;
    QWidget* expectedOwner = nullptr;
    RunModal(dlg, [&] {
      ExpectBox(box, Qt::Key_Return, [&helpCallsAfterF1](QWidget* focus) {
        QTest::keyClick(focus, Qt::Key_F1);
        helpCallsAfterF1 = App().helpCalls.size();
      });
      if (where == Where::AboutBox) {
        // The owner is the about box, known only once it runs.
        WhenModal([](QWidget* w) { return w->windowTitle() == QStringLiteral("关于 Torvane"); },
                  [&expectedOwner](QWidget* w) { expectedOwner = w; });
      } else {
        expectedOwner = dlg.GetSafeHwnd();
      }
      HelpFrom(dlg, where);
      QCOMPARE(box.count, 1);
      QVERIFY(dlg.GetSafeHwnd()->isVisible());
      Press(Qt::Key_Escape);
    });
    RETURN_IF_A_STEP_FAILED();
    QCOMPARE(box.text, QStringLiteral("启动帮助失败。"));
    QCOMPARE(box.title, QStringLiteral("calc.v2"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY(expectedOwner);
    // Both windows are gone by now: compared as identities, never read.
    QCOMPARE(static_cast<const void*>(box.owner), static_cast<const void*>(expectedOwner));
    // F1 inside the box asked for nothing more.
    QCOMPARE(helpCallsAfterF1, std::size_t{1});
    QCOMPARE(App().helpCalls.size(), std::size_t{1});
    QVERIFY(!m_opener->Opened());
  }

  void modifiedF1IsNotHelp() {
    CTorvaneDlg dlg;
    App().m_pMainWnd = &dlg;
    RunModal(dlg, [&] {
      for (Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        Press(Qt::Key_F1, mod);
      }
      Press(Qt::Key_Escape);
    });
    QVERIFY(App().helpCalls.empty());
  }

 private:
  ModalWatchdog m_watchdog;
  QTemporaryDir m_scratch;
  std::unique_ptr<RecordingOpener> m_opener;
  QString m_helpFile;
};

TORVANE_UI_TEST_MAIN(HelpTest)
#include "help_test.moc"
