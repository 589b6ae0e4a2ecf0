// The calculator window and the about box as they open: caption, window kind,
// fixed size, fields, icon, the about box's texts, and the minimised window.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "dialog_test_support.h"
#include "icon.h"

class DialogLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { m_fixture.Init(); }
  void cleanup() { m_fixture.Cleanup(); }

  void startState() {
    CTorvaneDlg dlg;
    // The checks run while the window is open. Escape at their end closes it, and RunModal then
    // hands back the result compared below.
    const int result = RunModal(dlg, [&] {
      QDialog* w = dlg.GetSafeHwnd();
      QCOMPARE(w->windowTitle(), QStringLiteral("w"));
      QCOMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_COMPUTE));
      QCOMPARE(AllTexts(dlg), QStringList(14, QStringLiteral("0")));
      // Equal minimum and maximum sizes are how Qt fixes a window's size.
      QCOMPARE(w->minimumSize(), w->maximumSize());
      // Qt::Dialog includes the Qt::Window bit, so the whole type is compared: testing that bit
      // alone would let a dialog type through.
      QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Window);
      QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
      QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
      QVERIFY(!w->parentWidget());
      QVERIFY(!w->windowIcon().isNull());
      for (const FieldBinding& row : kFieldBindings) {
        // With neither a validator nor a mask, a field takes whatever is typed.
        QVERIFY(!Field(dlg, row.controlId)->validator());
        QVERIFY(Field(dlg, row.controlId)->inputMask().isEmpty());
      }
      Press(Qt::Key_Escape);
    });
    QCOMPARE(result, IDCANCEL);
  }

  // Runs the same object twice, so a second opening must work after the first has closed and show
  // the same window.
  void aboutBox() {
    CAboutBox about;
    QRect firstGeometry;
    for (int round = 0; round < 2; ++round) {
      const int result = RunModal(about, [&] {
        QDialog* w = about.GetSafeHwnd();
        QCOMPARE(w->windowTitle(), QStringLiteral("关于 Torvane"));
        QStringList texts;
        // Labels without text, such as one that shows only a picture, are left out of the
        // comparison.
        for (QLabel* label : w->findChildren<QLabel*>()) {
          if (!label->text().isEmpty()) texts << label->text();
        }
        QCOMPARE(texts, (QStringList{"Torvane 1.0 版", "PID 增量式系数计算器",
                                     "du=a0*e(n) + a1*e(n-1) + a2*e(n-2)"}));
        auto* ok = qobject_cast<QPushButton*>(about.GetDlgItem(IDOK));
        QCOMPARE(ok->text(), QStringLiteral("确定"));
        QCOMPARE(QApplication::focusWidget(), ok);
        // Neither button may be there: the two bits masked out of the flags must both be zero.
        QCOMPARE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
                 Qt::WindowFlags());
        QCOMPARE(w->minimumSize(), w->maximumSize());
        if (round == 0) firstGeometry = w->geometry();
        QCOMPARE(w->geometry(), firstGeometry);  // the same box each time
        about.TrackSystemMenu(QPoint(0, 0));
        QMenu* menu = OpenPopup();
        QVERIFY(menu);
        QCOMPARE(MenuItems(menu), (QStringList{"移动(&M)", "关闭(&C)\tAlt+F4"}));
        // Closed before going on, so that the popup does not take the Return key meant for the
        // box.
        menu->close();
        // The box has no minimise box, whatever the window manager offers.
        w->showMinimized();
        // Window states change through the window manager and later events, so the checks wait for
        // them. Focus is waited for as well, because Return has to reach a focused widget.
        QTRY_VERIFY(!w->isMinimized());
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        Press(Qt::Key_Return);
      });
      QCOMPARE(result, IDOK);
    }
  }

  void minimiseAndRestore() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      dlg.SendMessage(SysCommandMessage(SC_MINIMIZE));
      QVERIFY(dlg.IsIconic());
      dlg.TrackSystemMenu(QPoint(0, 0));
      QMenu* menu = OpenPopup();
      QVERIFY(menu);
      // Only the first four entries are compared, those whose form this test is about.
      QCOMPARE(MenuItems(menu).mid(0, 4),
               (QStringList{"还原(&R)", "移动(&M)", "(大小(&S))", "(最小化(&N))"}));
      menu->close();
      dlg.SendMessage(SysCommandMessage(SC_RESTORE));
      QVERIFY(!dlg.IsIconic());
      // Size and maximise are not the window's to take.
      const QSize size = dlg.GetSafeHwnd()->size();
      // Checks the size too, since a window could be enlarged without being marked as maximised.
      dlg.SendMessage(SysCommandMessage(SC_MAXIMIZE));
      QVERIFY(!dlg.GetSafeHwnd()->isMaximized());
      QCOMPARE(dlg.GetSafeHwnd()->size(), size);
      // Nor when the window manager offers it anyway.
      dlg.GetSafeHwnd()->showMaximized();
      // The window may be maximised for a moment before it goes back, hence the wait before the
      // size is compared.
      QTRY_VERIFY(!dlg.GetSafeHwnd()->isMaximized());
      QCOMPARE(dlg.GetSafeHwnd()->size(), size);
      Press(Qt::Key_Escape);
    });
  }

  void minimisedPaintDrawsTheIconCentred() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      QDialog* w = dlg.GetSafeHwnd();
      dlg.SendMessage(SysCommandMessage(SC_MINIMIZE));
      QVERIFY(dlg.IsIconic());
      QImage image(w->size(), QImage::Format_ARGB32);
      // A fill unlike the expected colours makes any pixel the window leaves unpainted show up as
      // a difference.
      image.fill(Qt::magenta);
      // Renders the window's own painting only; without DrawChildren the fields and labels stay
      // out of the picture.
      w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
      const int cx = GetSystemMetrics(SM_CXICON);
      const int cy = GetSystemMetrics(SM_CYICON);
      // The added 1 rounds an odd remainder up: a width of 101 with a 32 pixel icon gives 70 / 2 =
      // 35, not 34. An even remainder is unaffected: width 100 gives 69 / 2 = 34.
      const int x = (w->width() - cx + 1) / 2;
      const int y = (w->height() - cy + 1) / 2;
      QImage expected(w->size(), QImage::Format_ARGB32);
      expected.fill(w->palette().window().color());
      {
        // The inner block ends the painter, so that the drawing is complete before the image is
        // compared.
        QPainter painter(&expected);
        painter.drawPixmap(x, y, w->windowIcon().pixmap(cx, cy));
      }
      QCOMPARE(image, expected);
      dlg.SendMessage(SysCommandMessage(SC_RESTORE));
      // Not minimised, the window paints its plain background only.
      image.fill(Qt::magenta);
      w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
      // One pixel at the middle of the icon's place is enough to tell whether the icon is still
      // drawn there.
      QCOMPARE(image.pixelColor(x + cx / 2, y + cy / 2), w->palette().window().color());
      Press(Qt::Key_Escape);
    });
  }

  void queryDragIconIsTheAppIcon() {
    CTorvaneDlg dlg;
    RunModal(dlg, [&] {
      const MessageResult answer = dlg.SendMessage(QueryDragIconMessage{});
      // The kind of answer is checked first, as std::get throws when the variant holds another.
      QVERIFY(std::holds_alternative<IconHandle>(answer));
      // Copies of one QIcon share a cache key, so equal keys below mean the same icon and not just
      // one that looks alike.
      const IconHandle icon = std::get<IconHandle>(answer);
      QVERIFY(icon);
      // The icon the window manager shows for the window.
      QCOMPARE(icon->cacheKey(), dlg.GetSafeHwnd()->windowIcon().cacheKey());
      // The about box names no icon of its own: the default answer, an icon
      // still.
      CAboutBox about;
      // A second modal run inside the first: its Escape closes the about box, and the one after it
      // closes the calculator window.
      RunModal(about, [&] {
        const MessageResult none = about.SendMessage(QueryDragIconMessage{});
        QVERIFY(std::holds_alternative<IconHandle>(none));
        // The answer is still of the icon kind, but its handle is null.
        QCOMPARE(std::get<IconHandle>(none), nullptr);
        Press(Qt::Key_Escape);
      });
      Press(Qt::Key_Escape);
    });
  }

 private:
  DialogSuiteFixture m_fixture;
};

TORVANE_UI_TEST_MAIN(DialogLayoutTest)
#include "dialog_layout_test.moc"
