// The platform layer's pieces on their own: dialog units, placement, the
// system menu's states, titles, strings, icons and the message box.

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "dialog_builder.h"
#include "dialog_template.h"
#include "dialog_units.h"
#include "form.h"
#include "icon.h"
#include "menu.h"
#include "message_box.h"
#include "resource_ids.h"
#include "static_text_group.h"
#include "system_menu.h"
#include "win_app.h"
#include "window_placement.h"
#include "window_styles.h"
#include "window_test_support.h"

// Checks the helpers that stand between Win32-style dialog templates and Qt, mostly by calling
// them directly with small inputs and comparing the results with literal values. Where a result
// depends on the installed font, the expected geometry is computed from that font's own base units
// instead. The arithmetic comes first, then whole dialogs built from templates, then menus,
// resources and the modal message box. Tests that open a modal box register their handler
// beforehand, because the call under test does not return until that handler has answered the box.
// A watchdog, armed and disarmed around every data row, is the only state the tests share.
Q_DECLARE_METATYPE(DialogBaseUnits)

namespace {

// Both styles are literals here, not read from the dialog templates, so a style changed in a
// template does not reach the system menu rows that use these.
constexpr unsigned kMainStyle = 0x90CA00C0u;
constexpr unsigned kAboutStyle = 0x80C800C0u;

// The menu as it opens: its items, a disabled one in brackets.
QString Describe(const CMenu& menu) {
  // The popup needs a shown owner. The call returns while the menu is still open, which is why the
  // menu can be picked up as the active popup right after it; the callback is empty because no
  // item gets chosen.
  QWidget owner;
  owner.show();
  menu.TrackPopupMenu(QPoint(0, 0), &owner, false, [](unsigned) {});
  QPointer<QMenu> shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // Returned as text so that the caller's comparison fails with a readable message in place of a
  // null pointer being followed.
  if (!shown) return QStringLiteral("no menu open");
  QStringList parts;
  for (const QAction* action : shown->actions()) {
    if (action->isSeparator()) {
      parts << QStringLiteral("-");
    } else {
      // The brackets go around the whole action text, mnemonic and shortcut included, so a
      // disabled "大小(&S)" reads "(大小(&S))".
      parts << (action->isEnabled() ? QStringLiteral("%1") : QStringLiteral("(%1)"))
                   .arg(action->text());
    }
  }
  // The texts are collected before closing, since closing may delete the menu. It has to be closed
  // here so that no popup outlives the local owner or is still active when the next row asks for
  // one.
  shown->close();
  return parts.join(u'|');
}

}  // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name plus
// "_data" for its rows. A renamed test therefore needs its data slot renamed with it.
class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every data row, not once per test, so each row gets a freshly armed watchdog.
  void init() { m_watchdog.Arm(); }
  void cleanup() {
    // Disarm returns a text that is empty when nothing fired. Anything else fails the row and is
    // printed as the reason.
    const QString fired = m_watchdog.Disarm();
    QVERIFY2(fired.isEmpty(), qPrintable(fired));
  }

  void mulDivRoundsHalfAwayFromZero_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact 138*6/4") << 138 << 6 << 4 << 207;
    QTest::newRow("half up 233*12/8 = 349.5") << 233 << 12 << 8 << 350;
    QTest::newRow("half up 57*6/4 = 85.5") << 57 << 6 << 4 << 86;
    QTest::newRow("three quarters up 17*7/4 = 29.75") << 17 << 7 << 4 << 30;
    QTest::newRow("a quarter down 5*5/4 = 6.25") << 5 << 5 << 4 << 6;
    // -3 * 1 / 2 is -1.5 and must give -2. Plain integer division would cut it to -1, and adding a
    // half before rounding down would give -1 as well, so this row pins the treatment of the sign.
    QTest::newRow("negative half away from zero") << -3 << 1 << 2 << -2;
    QTest::newRow("zero") << 0 << 6 << 4 << 0;
  }
  void mulDivRoundsHalfAwayFromZero() {
    QFETCH(int, value);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(MulDivRound(value, numerator, denominator), expected);
  }

  // Template rectangles at the base units of 9 point SimSun (6 x 12).
  void dialogRectangles_data() {
    // Horizontal values are multiplied by 6/4 and vertical ones by 12/8, each rounded by itself.
    // For the Td field x is 333 * 6 / 4 = 499.5, so 500, and the width is 61 * 6 / 4 = 91.5, so
    // 92. Converting the right edge instead, 394 * 6 / 4 = 591, would leave a width of 91; width
    // and height must not be derived from converted edges.
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("main window client 413x296") << QRect(0, 0, 413, 296) << QRect(0, 0, 620, 444);
    QTest::newRow("compute button, y and height round up")
        << QRect(138, 233, 104, 44) << QRect(207, 350, 156, 66);
    QTest::newRow("Kp field, width 85.5 rounds up")
        << QRect(44, 38, 57, 18) << QRect(66, 57, 86, 27);
    QTest::newRow("Td field, odd x") << QRect(333, 36, 61, 21) << QRect(500, 54, 92, 32);
    QTest::newRow("about icon 21x21") << QRect(11, 17, 21, 21) << QRect(17, 26, 32, 32);
  }
  void dialogRectangles() {
    QFETCH(QRect, units);
    QFETCH(QRect, pixels);
    QCOMPARE(
        MapDialogRect(units.x(), units.y(), units.width(), units.height(), DialogBaseUnits{6, 12}),
        pixels);
  }

  // Whatever face is installed, every control sits where the font's own
  // base units put it, in template order; the texts that label no field
  // (the about box's) are gathered in one group in the first one's place.
  void builtControlsFollowTheFontsUnits() {
    for (int id : {IDD_MAIN, IDD_ABOUT}) {
      const DialogTemplate* dialog = FindDialogTemplate(id);
      QVERIFY(dialog);
      QWidget window;
      const std::vector<DialogControl> controls = BuildDialog(*dialog, window, false);
      // Measured from the same font and window the dialog was built with, so the expected
      // rectangles hold for whichever face the system picks.
      const DialogBaseUnits base = BaseUnitsOf(TemplateFont(*dialog), window);
      QVERIFY(base.x > 0 && base.y > 0);
      QCOMPARE(window.size(), MapDialogRect(0, 0, dialog->cx, dialog->cy, base).size());
      // Equal minimum and maximum sizes mean that the user cannot resize the window.
      QCOMPARE(window.minimumSize(), window.maximumSize());
      // The loops below pair controls[i] with dialog->controls[i], which is valid only while one
      // entry is built for each template row.
      QCOMPARE(controls.size(), dialog->controlCount);
      // The window's children in their actual order, with a text group replaced by its own
      // children at the place where the group stands.
      QObjectList walked;
      for (QObject* child : window.children()) {
        if (qobject_cast<StaticTextGroup*>(child)) {
          walked << child->children();
        } else {
          walked << child;
        }
      }
      // The same list derived from the template order. An ungrouped control is added as it comes.
      // A group's texts are all added when its first text is met, and its later texts add nothing,
      // so a text that follows some other control in the template is still expected beside the
      // first one.
      QObjectList expected;
      for (const DialogControl& control : controls) {
        const auto* group = qobject_cast<StaticTextGroup*>(control.widget->parentWidget());
        if (!group) {
          expected << control.widget;
        } else if (group->Texts().first() == control.widget) {
          for (QLabel* text : group->Texts()) expected << text;
        }
      }
      QCOMPARE(walked, expected);
      QCOMPARE(window.findChildren<StaticTextGroup*>().size(), id == IDD_ABOUT ? 1 : 0);
      for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = dialog->controls[i];
        if (c.kind == ControlKind::StaticIcon) continue;
        QWidget* widget = controls[i].widget;
        // Mapped to the window because a grouped text's own position is relative to its group, not
        // to the dialog.
        QCOMPARE(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()),
                 MapDialogRect(c.x, c.y, c.cx, c.cy, base));
      }
    }
  }

  // A font that carries another resolution than the window's (as the
  // application font does on Wayland, set before the screens are known) is
  // measured as the window draws it.
  void baseUnitsAtTheWindowsResolution() {
    const DialogTemplate* dialog = FindDialogTemplate(IDD_MAIN);
    QVERIFY(dialog);
    QWidget window;
    // The one-pixel image is never drawn on; it only lends its resolution to the font made from it
    // below.
    QImage elsewhere(1, 1, QImage::Format_RGB32);
    elsewhere.setDotsPerMeterX(5669);  // 144 dpi
    elsewhere.setDotsPerMeterY(5669);
    const QFont font = TemplateFont(*dialog);
    const QFont resolvedElsewhere(font, &elsewhere);
    // Makes sure the two fonts really differ before they are compared. A 9 point font is 9 * 144 /
    // 72 = 18 pixels at 144 dpi but 12 at 96 dpi; were the heights equal here, the checks below
    // would pass without proving anything.
    QVERIFY(QFontMetrics(resolvedElsewhere).height() > QFontMetrics(font, &window).height());
    const DialogBaseUnits atWindow = BaseUnitsOf(font, window);
    const DialogBaseUnits measured = BaseUnitsOf(resolvedElsewhere, window);
    QCOMPARE(measured.x, atWindow.x);
    QCOMPARE(measured.y, atWindow.y);
    // The same measure for the message box's title and the accessible
    // character rectangles.
    const QString title = QStringLiteral("Torvane");
    QCOMPARE(DeviceFontMetrics(resolvedElsewhere, window).horizontalAdvance(title),
             QFontMetrics(font, &window).horizontalAdvance(title));
    QCOMPARE(DeviceFontMetrics(resolvedElsewhere, window).height(),
             QFontMetrics(font, &window).height());
  }

  // A label's buddy is the field its template row names, whatever either
  // text says: two labels of one text each get their own field, and a label
  // whose row names none labels nothing. A field is named by its label's
  // text as shown.
  void labelsFollowTheirRowsLink() {
    // The last value of a row is its link. The two "x=" labels are crossed on purpose: the first
    // names field 11 and the second field 10, so pairing a label with the next row or the nearest
    // field would fail. IDC_STATIC as a link means none.
    const ControlTemplate controls[] = {
        {ControlKind::StaticText, IDC_STATIC, "x=", 0, 0, 20, 10, WS_CHILD, 0, 11},
        {ControlKind::Edit, 10, "", 30, 0, 40, 10, WS_CHILD, 0, IDC_STATIC},
        {ControlKind::StaticText, IDC_STATIC, "x=", 0, 20, 20, 10, WS_CHILD, 0, 10},
        {ControlKind::Edit, 11, "", 30, 20, 40, 10, WS_CHILD, 0, IDC_STATIC},
        {ControlKind::StaticText, IDC_STATIC, "y=", 0, 40, 20, 10, WS_CHILD, 0, IDC_STATIC},
        {ControlKind::Edit, 12, "", 30, 40, 40, 10, WS_CHILD, 0, IDC_STATIC},
    };
    const DialogTemplate dialog{
        1, "t", "宋体", 9, 0, 0, 100, 60, WS_POPUP | WS_CAPTION, 0, controls, std::size(controls)};
    QWidget window;
    const std::vector<DialogControl> built = BuildDialog(dialog, window, false);
    // Indexes follow the template rows, so the labels are 0, 2 and 4 and the fields 1, 3 and 5.
    const auto label = [&](std::size_t i) { return qobject_cast<QLabel*>(built[i].widget); };
    QCOMPARE(label(0)->buddy(), built[3].widget);
    QCOMPARE(label(2)->buddy(), built[1].widget);
    QVERIFY(!label(4)->buddy());
    const auto name = [&](std::size_t i) {
      return QAccessible::queryAccessibleInterface(built[i].widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(1), QStringLiteral("x="));
    QCOMPARE(name(3), QStringLiteral("x="));
    // Field 12 stands right beside "y=", yet has no name, because that label's row links to
    // nothing.
    QCOMPARE(name(5), QString());
  }

  void templateFontIsASongFace() {
    // QFontInfo reports the face actually found on the system, while the QFont below reports the
    // size asked for. The family check thus passes only where one of these faces is installed.
    const QFontInfo info(TemplateFont(*FindDialogTemplate(IDD_MAIN)));
    QVERIFY2(info.family() == QStringLiteral("SimSun") || info.family().startsWith("AR PL UMing"),
             qPrintable(info.family()));
    QCOMPARE(QFont(TemplateFont(*FindDialogTemplate(IDD_MAIN))).pointSize(), 9);
  }

  void windowKinds() {
    const DialogTemplate& main = *FindDialogTemplate(IDD_MAIN);
    const DialogTemplate& about = *FindDialogTemplate(IDD_ABOUT);
    const Qt::WindowFlags mainFlags = WindowFlagsFor(main, false);
    // The type bits are compared as a whole under the mask. Qt::Dialog contains the Qt::Window
    // bit, so testing for that bit alone would not tell the two kinds apart.
    QCOMPARE(mainFlags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(mainFlags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(mainFlags & Qt::WindowMaximizeButtonHint));
    QVERIFY(mainFlags & Qt::WindowCloseButtonHint);
    const Qt::WindowFlags aboutFlags = WindowFlagsFor(about, true);
    QCOMPARE(aboutFlags & Qt::WindowType_Mask, Qt::Dialog);
    // One combined mask: the check fails if either button hint is set.
    QVERIFY(!(aboutFlags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The application-window style keeps its own task-bar entry even when owned.
    QCOMPARE(WindowFlagsFor(main, true) & Qt::WindowType_Mask, Qt::Window);
  }

  void centring_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("reference");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1280, 1024);
    // (1280 - 622) / 2 = 329 and (1024 - 465) / 2 = 279.5, which is cut to 279.
    QTest::newRow("centred on the work area")
        << QSize(622, 465) << screen << screen << QPoint(329, 279);
    QTest::newRow("work area below a top panel") << QSize(622, 465) << QRect(0, 30, 1280, 994)
                                                 << QRect(0, 30, 1280, 994) << QPoint(329, 294);
    // Centring would give (800 - 900) / 2 = -50 on both axes. When the frame cannot fit, the left
    // and top edges win, which keeps the caption reachable, and the overhang goes to the right and
    // bottom.
    QTest::newRow("larger than the work area keeps left and top")
        << QSize(900, 700) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    // Centred over the owner, x would be 1100 + (160 - 300) / 2 = 1030 and the right edge 1330. It
    // is pulled back to 1280 - 300 = 980, while y = 100 + (100 - 200) / 2 = 50 already fits.
    QTest::newRow("over an owner near the right edge stays inside")
        << QSize(300, 200) << QRect(1100, 100, 160, 100) << screen << QPoint(980, 50);
    // Here y would be -150 + (100 - 200) / 2 = -200 and is raised to 0; x = 100 + (400 - 300) / 2
    // = 150 stays as it is.
    QTest::newRow("over an owner above the top edge")
        << QSize(300, 200) << QRect(100, -150, 400, 100) << screen << QPoint(150, 0);
  }
  void centring() {
    QFETCH(QSize, frame);
    QFETCH(QRect, reference);
    QFETCH(QRect, bounds);
    QFETCH(QPoint, expected);
    QCOMPARE(CentredTopLeft(frame, reference, bounds), expected);
  }

  void systemMenuStates_data() {
    QTest::addColumn<unsigned>("style");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QString>("items");
    // Restore is disabled because the window is neither minimised nor maximised. Size and maximise
    // are listed but disabled, as this style lacks the sizing frame and the maximise box that the
    // third row adds.
    QTest::newRow("main window, normal")
        << kMainStyle << false << false
        << "(还原(&R))|移动(&M)|(大小(&S))|最小化(&N)|(最大化(&X))|-|关闭(&C)\tAlt+F4";
    QTest::newRow("main window, minimised")
        << kMainStyle << true << false
        << "还原(&R)|移动(&M)|(大小(&S))|(最小化(&N))|(最大化(&X))|-|关闭(&C)\tAlt+F4";
    // The style now allows sizing, so it is the maximised state alone that disables move, size and
    // maximise, and enables restore.
    QTest::newRow("sizable window with both boxes, maximised")
        << (kMainStyle | WS_THICKFRAME | WS_MAXIMIZEBOX) << false << true
        << "还原(&R)|(移动(&M))|(大小(&S))|最小化(&N)|(最大化(&X))|-|关闭(&C)\tAlt+F4";
    QTest::newRow("about box: move and close only")
        << kAboutStyle << false << false << "移动(&M)|关闭(&C)\tAlt+F4";
  }
  void systemMenuStates() {
    QFETCH(unsigned, style);
    QFETCH(bool, minimized);
    QFETCH(bool, maximized);
    QFETCH(QString, items);
    CMenu menu;
    // The style decides which items exist, and the next call only enables or disables them, so the
    // items have to be appended first.
    AppendStandardSystemItems(menu, style);
    UpdateSystemMenuStates(menu, style, minimized, maximized);
    QCOMPARE(Describe(menu), items);
  }

  // Under a style where Alt alone closes a menu (as on Windows), the menus'
  // Alt+letter still reaches its item.
  void menuMnemonicsWorkWithAltHeld_data() {
    QTest::addColumn<bool>("altFirst");
    QTest::newRow("Alt pressed, then Alt+A") << true;
    QTest::newRow("A alone") << false;
  }
  void menuMnemonicsWorkWithAltHeld() {
    QFETCH(bool, altFirst);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // setStyle does not take ownership, so the test itself has to keep the style alive for as long
    // as the menu uses it.
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
    QVERIFY(style);
    // A QPointer, because the menu deletes itself after closing and the last check waits for the
    // pointer to become null.
    QPointer<QMenu> menu = NewMnemonicMenu(&owner);
    menu->setStyle(style.get());
    // A first item with another letter, so that reaching the second one depends on its mnemonic.
    menu->addAction(QStringLiteral("移动(&M)"));
    int chosen = 0;
    connect(menu->addAction(QStringLiteral("关于 Torvane(&A)...")), &QAction::triggered,
            [&chosen] { ++chosen; });
    menu->popup(owner.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    if (altFirst) {
      QTest::keyPress(menu, Qt::Key_Alt, Qt::AltModifier);
      // The Alt press on its own must leave the menu open. The pointer is tested first, since a
      // closed menu may already be deleted.
      QVERIFY(menu && menu->isVisible());
      QTest::keyClick(menu, Qt::Key_A, Qt::AltModifier);
    } else {
      QTest::keyClick(menu, Qt::Key_A);
    }
    // Counted, not flagged, so an item triggered twice by one key would fail too.
    QCOMPARE(chosen, 1);
    // Deletion may need a turn of the event loop, which QTRY_VERIFY provides while it waits.
    QTRY_VERIFY(!menu);  // closed and deleted
  }

  void stringTable() {
    QCOMPARE(LoadResourceString(IDS_ABOUT_MENU), QStringLiteral("关于 Torvane(&A)..."));
    QCOMPARE(LoadResourceString(IDS_ENTER_NUMBER), QStringLiteral("请键入一个数。"));
    QCOMPARE(LoadResourceString(IDS_HELP_FAILED), QStringLiteral("启动帮助失败。"));
    // These two ids are pinned as numbers, because code that uses the names would go on agreeing
    // with itself if the header were renumbered.
    QCOMPARE(IDS_HELP_FAILED, 61703u);
    QCOMPARE(ID_HELP, 57670u);
    // An id without a string gives an empty string, not a failure.
    QVERIFY(LoadResourceString(0x1234).isEmpty());
  }

  void iconGroup() {
    IconHandle icon = LoadIconResource(IDI_APP);
    QVERIFY(icon);
    QCOMPARE(LoadIconResource(IDI_APP), icon);  // loaded once, kept
    const QList<QSize> sizes = icon->availableSizes();
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(sizes.contains(QSize(16, 16)));
    // For scaled screens, the 32-pixel drawing doubled, not smoothed.
    QVERIFY(sizes.contains(QSize(64, 64)));
    // Fast transformation repeats pixels without blending, so each pixel of the 32-pixel drawing
    // becomes a block of 2 by 2. The ratio of 1.0 keeps the screen's scaling out of both pictures.
    const QImage doubled = icon->pixmap(QSize(32, 32), 1.0)
                               .toImage()
                               .scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(icon->pixmap(QSize(64, 64), 1.0).toImage(), doubled);
    // An unknown id yields a null handle.
    QVERIFY(!LoadIconResource(999));
  }

  void messageBox_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
  }
  void messageBox() {
    QFETCH(int, key);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    bool seen = false;
    // Registered before AfxMessageBox is called, because that call blocks; the handler runs inside
    // the box's own event loop.
    WhenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [&](QWidget* w) {
                auto* box = static_cast<QMessageBox*>(w);
                seen = true;
                QCOMPARE(box->text(), QStringLiteral("请键入一个数。"));
                QCOMPARE(box->windowTitle(), AfxGetAppTitle());
                QCOMPARE(box->icon(), QMessageBox::Warning);
                QCOMPARE(box->parentWidget(), &owner);
                QVERIFY(box->isModal());
                QCOMPARE(box->buttons().size(), 1);
                QCOMPARE(box->buttons().first()->text(), QStringLiteral("确定"));
                // Sent last, since the key ends the box that the checks above read. It goes to the
                // focused widget, or to the box itself when nothing in it has the focus.
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box,
                                static_cast<Qt::Key>(key));
              });
    // All three keys give IDOK, Escape included: with a single button there is no separate cancel
    // result.
    QCOMPARE(AfxMessageBox(QStringLiteral("请键入一个数。"), &owner), IDOK);
    // Without this the test could pass although the handler, and every check in it, never ran.
    QVERIFY(seen);
  }

  // A screen reader is told the box's title as its name and its text as the
  // value and, where Qt can say that the label showing the text describes
  // the box, as its description: readers then read the text once, as the
  // description, however short it is. Without those relations the label is
  // a loose one, which such readers read instead, and the box has no
  // description to be read beside it.
  void messageBoxDescribedByItsText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one word") << QStringLiteral("请键入一个数。");
    QTest::newRow("several words") << QStringLiteral("Kp or T or Ti  can't be =0");
  }
  void messageBoxDescribedByItsText() {
    QFETCH(QString, text);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    bool seen = false;
    WhenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [&](QWidget* w) {
                seen = true;
                QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w);
                QVERIFY(box);
                QCOMPARE(box->role(), QAccessible::AlertMessage);
                QCOMPARE(box->text(QAccessible::Name), AfxGetAppTitle());
                QCOMPARE(box->text(QAccessible::Value), text);
                QAccessibleInterface* message = nullptr;
                // Searches all labels, because the box also holds others, and insists that exactly
                // one shows the text.
                for (QLabel* label : w->findChildren<QLabel*>()) {
                  if (label->text() == text) {
                    QVERIFY2(!message, "the text is shown once");
                    message = QAccessible::queryAccessibleInterface(label);
                  }
                }
                QVERIFY(message);
                QCOMPARE(message->role(), QAccessible::StaticText);
                QCOMPARE(message->text(QAccessible::Name), text);
                // Each entry pairs another object with that object's role towards the one asked.
                // From Qt 6.8 on, the box lists the label as DescriptionFor and the label lists
                // the box as Described, so the link must be found from both ends.
                const auto describedBy = box->relations(QAccessible::AllRelations);
                const auto describes = message->relations(QAccessible::AllRelations);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                QCOMPARE(box->text(QAccessible::Description), text);
                QCOMPARE(describedBy.size(), 1);
                QCOMPARE(describedBy[0].first, message);
                QCOMPARE(describedBy[0].second, QAccessible::DescriptionFor);
                QCOMPARE(describes.size(), 1);
                QCOMPARE(describes[0].first, box);
                QCOMPARE(describes[0].second, QAccessible::Described);
#else
                // Before Qt 6.8 neither end may report a relation, and the description must stay
                // empty, or a reader could speak the text twice.
                QCOMPARE(box->text(QAccessible::Description), QString());
                QVERIFY(describedBy.isEmpty());
                QVERIFY(describes.isEmpty());
#endif
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
              });
    QCOMPARE(AfxMessageBox(text, &owner), IDOK);
    QVERIFY(seen);
  }

 private:
  ModalWatchdog m_watchdog;
};

// The moc include has to follow the class, because a class with Q_OBJECT defined in a .cpp file
// needs its generated code compiled into that same file.
TORVANE_UI_TEST_MAIN(PlatformTest)
#include "platform_test.moc"
