/*
 * Tests how a user's stored theme rows change the look of the sale, purchase and return windows.
 * The first tests check the stored text forms and the tile images alone; the others use a fixture
 * that signs in user 3 and shows a main window on a test database. They save rows or trigger menu
 * commands, then compare the CThemes table with the palettes and fonts of the controls. A theme
 * row belongs to a user, a section and an item, and both purchase layouts share one section. Menu
 * commands act on the active window, so the order in which a test opens its windows matters.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>

#include "app/RegisterAll.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/ThemeDefaults.h"
#include "core/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "sales/frmInv.h"
#include "shell/frmMD.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "themes/LoadTheme.h"
#include "themes/ThemeMenu.h"
#include "themes/ThemeValues.h"
#include "themes/TileBackground.h"

using namespace themes;

namespace {

// frmPurch and frmPurchShort are two layouts of the same section, "Purch", so a row saved for one
// shows on the other.
const char* const kWindows[] = {"frmInv", "frmPurch", "frmPurchShort", "frmInvR", "frmPReturn"};
// The item codes as stored in CThemes.Itm. Some begin with another whole code, such as MFB and
// MFBC, which matters when matching by prefix.
const char* const kCodes[] = {"UFC", "UFB", "UBG", "MFC", "MFS", "MFN", "MFB", "MFI", "MBG", "MLC",
                              "MFBC", "MFFC", "LFC", "LFB", "LBG", "BTBC", "BTFF", "BTFS", "BTBL"};

TEST(ThemeValues, ColoursFlagsAndSizesInTheirStoredForms) {
  const QColor sky(189, 217, 230);
  struct Case {
    const char* styl;
    std::optional<QColor> want;
  };
  // System colours are looked up in the palette, so the expected values are taken from there and
  // not written as numbers.
  const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
  const QColor buttonFace = QApplication::palette().color(QPalette::Button);
  // Plain colours have red in the lowest byte: &HE6D9BD is blue 230, green 217, red 189, and
  // 15129021 is the same number in decimal. With the top bit set the number names a system colour,
  // and -2147483630 is &H80000012 as a signed 32-bit value. 16777216 is one more than the largest
  // plain colour, so it gives none.
  for (const Case& k : {Case{"&HE6D9BD", sky}, Case{"15129021", sky}, Case{"&H00E6D9BD&", sky},
                        Case{"&hFFFFC0", QColor(192, 255, 255)}, Case{"0", QColor(0, 0, 0)},
                        Case{"&H80000012", buttonText}, Case{"-2147483630", buttonText},
                        Case{"&H8000000F", buttonFace}, Case{"MS Sans Serif", std::nullopt},
                        Case{"&H", std::nullopt}, Case{"&H80000099", std::nullopt}, Case{"16777216", std::nullopt},
                        Case{"", std::nullopt}})
    EXPECT_EQ(colourOf(k.styl), k.want) << k.styl;
  // 3 * 65536 + 2 * 256 + 1 = 197121: written in decimal, with red lowest.
  EXPECT_EQ(storedColour(QColor(1, 2, 3)), "197121");
  EXPECT_EQ(colourOf(storedColour(QColor(250, 10, 99))), QColor(250, 10, 99));
  EXPECT_TRUE(flagOf("Yes"));
  // Only the exact text "Yes" is on; other case or a trailing space counts as off.
  for (const char* off : {"yes", "YES", "No", "", "Yes "}) EXPECT_FALSE(flagOf(off)) << off;
  EXPECT_EQ(sizeOf("9.75"), 9.75);
  // Zero and negative sizes are refused just like text that is no number.
  for (const char* bad : {"abc", "0", "-3", ""}) EXPECT_FALSE(sizeOf(bad)) << bad;
  EXPECT_EQ(storedSize(9.75), "9.75");
  EXPECT_EQ(storedSize(10), "10");
}

// The size depends on the window as well as on the tile: number 8 is 318 by 318 on frmInv but 342
// by 315 on frmPurchVw. The loop then makes sure that each of the eight images can be loaded.
TEST(ThemeTiles, HolderSizesLessTheirBorders) {
  EXPECT_EQ(tileSize("frmInv", 1), QSize(27, 21));
  EXPECT_EQ(tileSize("frmInv", 3), QSize(384, 345));
  EXPECT_EQ(tileSize("frmInv", 8), QSize(318, 318));
  EXPECT_EQ(tileSize("frmPurchVw", 8), QSize(342, 315));
  for (int no = 1; no <= 8; ++no) EXPECT_FALSE(QPixmap(tilePath(no)).isNull()) << no;
}

// The five entry windows opened as the menus open them, in the main window.
class Themes : public DbTest {
 protected:
  // The database comes first, then rights, user, base rows and options, and only then the main
  // window, so that it starts from a known state with no tile chosen.
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    // After the clearing above these are the only rights granted here; trigger() fails on a
    // command that is not enabled.
    for (Right r : {SectInvoice.SV, SectInvoice.Rpt, SectInvoice.Edt, SectPurchStock.SV, SectPurchStock.Rpt,
                    SectPurchStock.Edt})
      SetRight(r, true);
    build::User(3, "asad");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    for (int nbr = 17; nbr <= 23; ++nbr) db::tryExec({"INSERT INTO Info (NBR) VALUES (?)", {nbr}});
    db::tryExec({"INSERT INTO Salesman (SMID, Name) VALUES (0, 'General')"});
    db::tryExec({"INSERT INTO SRep (SRID, Name) VALUES (0, 'General')"});
    setTile(0);
    ResetThemeDefaults();
    md = std::make_unique<frmMD>();
    registerAllWindows();
    md->RefreshCommands();
    md->resize(1400, 900);
    md->show();
  }
  // The main window goes while the test database is still set up.
  void TearDown() override {
    md.reset();
    DbTest::TearDown();
  }
  // Writes the cell and then reloads the options, so that code reading Opt() sees the new number.
  // 0 stands for no tile.
  static void setTile(int no) {
    InfoSet(InfoCell::BackTileNo, QString::number(no));
    Opt().Load();
  }
  // Gives a newly built window each time, so theme rows saved since the last opening take effect.
  // Pointers to an earlier window of the same name, or to its controls, are dead after this call.
  QWidget* open(const char* name) {
    windows::unload(QString::fromLatin1(name));
    // the unloaded window goes before the next one is built
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* w = windows::open(QString::fromLatin1(name));
    // Made active because the theme commands work on the active window.
    if (w) md->mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    return w;
  }
  // The user's rows as "Purch.UFC=197121", sorted by section and item so that a test can compare
  // the whole list at once.
  static QStringList rows(int uid = 3) {
    QStringList out;
    QSqlQuery q = db::exec({"SELECT Frm, Itm, Styl FROM CThemes WHERE UID = ? ORDER BY Frm, Itm", {uid}});
    while (q.next()) out << q.value(0).toString() + "." + q.value(1).toString() + "=" + q.value(2).toString();
    return out;
  }
  // What each item shows on each control it reaches ("MFS MSF 8"), for
  // comparing two openings.
  static QStringList look(QWidget* w) {
    const ThemedWindow* t = themedWindow(w);
    QStringList out;
    for (const char* code : kCodes) {
      for (const QString& name : t->controls(code)) {
        const QWidget* c = control(w, name);
        // An item may name a control that this window lacks, such as Label1(8) on the purchase
        // windows; it is left out.
        if (!c) continue;
        const QFont f = c->font();
        QString shown;
        // The kind of property decides what is read. For colours the fill flag is noted as well,
        // since a background colour can be set without being painted.
        switch (item(code)->prop) {
          case Prop::Bold: shown = f.bold() ? "bold" : "regular"; break;
          case Prop::Italic: shown = f.italic() ? "italic" : "upright"; break;
          case Prop::Size: shown = QString::number(f.pointSizeF()); break;
          case Prop::Name: shown = f.family(); break;
          default: shown = presentColour(c, item(code)->prop).name() + (c->autoFillBackground() ? " filled" : "");
        }
        out << QString("%1 %2 %3").arg(code, name, shown);
      }
    }
    return out;
  }
  // The lines of `look` of one item, or of all but that item.
  static QStringList lines(const QStringList& look, const char* code, bool of) {
    QStringList out;
    // The space after the code keeps MFB from also matching the lines of MFBC.
    for (const QString& l : look)
      if (l.startsWith(QLatin1String(code) + ' ') == of) out << l;
    return out;
  }
  // Runs a menu command as a click would, provided it exists and is enabled. A failed ASSERT
  // leaves only this helper, so the calling test is marked failed but goes on.
  void trigger(const char* menuItem) {
    QAction* a = md->commandAction(menuItem);
    ASSERT_TRUE(a) << menuItem;
    ASSERT_TRUE(a->isEnabled()) << menuItem;
    a->trigger();
  }
  std::unique_ptr<frmMD> md;
};

// Guards the lists of control names behind each item against names that no longer match the
// windows.
TEST_F(Themes, EveryItemReachesControlsThatExistOnEachWindow) {
  for (const char* name : kWindows) {
    QWidget* w = open(name);
    ASSERT_TRUE(w) << name;
    const ThemedWindow* t = themedWindow(w);
    ASSERT_TRUE(t) << name;
    for (const char* code : kCodes) {
      const QStringList names = t->controls(code);
      // LFC is the one item that reaches no control; each other code must name at least one on
      // each window.
      EXPECT_EQ(names.isEmpty(), QLatin1String(code) == QLatin1String("LFC")) << name << " " << code;
      for (const QString& c : names) {
        // the purchase header has eight captions, not nine
        const bool absent = QLatin1String(name).startsWith(QLatin1String("frmPurch")) && c == "Label1(8)";
        EXPECT_EQ(control(w, c) != nullptr, !absent) << name << " " << code << " " << c.toStdString();
      }
    }
    windows::unload(w);
  }
}

// Compares the look before and after rows are saved, so a row that touches more than its own item
// shows up as a difference.
TEST_F(Themes, OnlyTheStoredItemsChangeAndAnUnreadableRowIsSkipped) {
  // look() returns plain texts, so this list stays valid after open() has replaced the window.
  const QStringList designed = look(open("frmPurch"));
  SaveTheme(3, "Purch", "MFS", "10");
  QWidget* w = open("frmPurch");
  auto* grid = w->findChild<FlexGrid*>("MSF");
  EXPECT_EQ(grid->font().pointSizeF(), 10);
  EXPECT_EQ(lines(look(w), "MFS", false), lines(designed, "MFS", false));

  // a colour row holding a font name changes nothing; the other rows apply
  SaveTheme(3, "Purch", "UBG", "MS Sans Serif");
  SaveTheme(3, "Purch", "MFC", "&HE6D9BD");
  SaveTheme(3, "Purch", "LFC", "255");
  w = open("frmPurch");
  EXPECT_EQ(lines(look(w), "UBG", true), lines(designed, "UBG", true));
  // Makes sure that the comparison above did not pass on two empty lists.
  EXPECT_EQ(lines(look(w), "UBG", true).size(), 3);
  EXPECT_EQ(w->findChild<FlexGrid*>("MSF")->foreColor(), QColor(189, 217, 230));
  // The size saved at the start of the test still applies beside the unreadable row.
  EXPECT_EQ(w->findChild<FlexGrid*>("MSF")->font().pointSizeF(), 10);
}

// Checks which controls an item reaches where the windows differ.
TEST_F(Themes, ControlSetsOfTheReturnAndSaleWindows) {
  // 255 is pure red, as red is the lowest byte. It must reach captions and text boxes alike,
  // though they use different palette roles.
  SaveTheme(3, "PRet", "UFC", "255");
  SaveTheme(3, "PRet", "BTBL", "Yes");
  SaveTheme(3, "PRet", "BTFS", "11");
  QWidget* w = open("frmPReturn");
  EXPECT_EQ(control(w, "Label1(6)")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(control(w, "Text8")->palette().color(QPalette::Text), QColor(255, 0, 0));
  for (const char* b : {"Command6", "Command8"}) {
    EXPECT_TRUE(control(w, b)->font().bold()) << b;
    EXPECT_EQ(control(w, b)->font().pointSizeF(), 11) << b;
  }

  // the lower background: frames only on the sale window, the window too elsewhere
  const QColor lower(10, 20, 30);
  // Four sections cover the five windows, because the two purchase layouts share "Purch".
  for (const char* section : {"InvM", "Purch", "InvR", "PRet"}) SaveTheme(3, section, "LBG", storedColour(lower));
  for (const char* name : kWindows) {
    w = open(name);
    const bool sale = QLatin1String(name) == QLatin1String("frmInv");
    const QStringList frames = sale ? QStringList{"Frame3", "Frame66", "Frm0"} : QStringList{"Frame3", "frm0"};
    for (const QString& f : frames)
      EXPECT_EQ(control(w, f)->palette().color(QPalette::Window), lower) << name << " " << f.toStdString();
    // The window's own background must have the lower colour on all but the sale window, and must
    // not have it there.
    EXPECT_EQ(w->palette().color(QPalette::Window) == lower, !sale) << name;
  }
}

// Follows the theme commands from dialog to stored row to open window. The script supplies the
// answers to the dialogs and records what they showed.
TEST_F(Themes, MenuItemsStoreForTheActiveWindowsSection) {
  QWidget* shortForm = open("frmPurchShort");
  ui::Script s;
  // Red 1, green 2, blue 3, which is stored as 197121.
  s.type("#010203");
  trigger("mnuFontColor");
  EXPECT_EQ(s.last()->kind, "color");
  EXPECT_EQ(rows(), QStringList{"Purch.UFC=197121"});
  EXPECT_EQ(control(shortForm, "Label1(0)")->palette().color(QPalette::WindowText), QColor(1, 2, 3));
  // the detailed layout shares the section
  QWidget* full = open("frmPurch");
  // This window is now the active one, so the commands below act on it and not on the short
  // layout.
  EXPECT_EQ(control(full, "Text9")->palette().color(QPalette::Text), QColor(1, 2, 3));

  // a cancelled dialog stores nothing; black can be chosen
  s.cancel();
  trigger("MnuCBGC");
  EXPECT_EQ(rows(), QStringList{"Purch.UFC=197121"});
  s.type("#000000");
  trigger("mnuCGLC");
  // Black is stored as "0", so a colour value of zero must not be taken for a cancelled dialog.
  EXPECT_TRUE(rows().contains("Purch.MLC=0"));
  EXPECT_EQ(full->findChild<FlexGrid*>("MSF")->gridColor(), QColor(0, 0, 0));

  // the dialog starts from the control's present colour
  s.type("#00ff00");
  trigger("mnuFontColor");
  // The recorded text is the colour the dialog opened with, the one stored earlier, not the green
  // typed into it.
  EXPECT_EQ(s.last()->text, "#010203");

  // the grid's font name is shown first, the buttons' is not
  s.clear();
  QFont f("DejaVu Serif", 9);
  // Two answers are needed here, one for the font dialog and one for the message that shows the
  // name.
  s.type(f.toString()).answer(ui::Ok);
  trigger("mnuCFN");
  EXPECT_TRUE(s.sawText("DejaVu Serif"));
  EXPECT_EQ(full->findChild<FlexGrid*>("MSF")->font().family(), "DejaVu Serif");
  s.clear();
  s.type(f.toString());
  trigger("mnuBtnFN");
  // The script was cleared after the grid's font, so a message seen here could only come from the
  // button command.
  EXPECT_TRUE(s.texts().isEmpty());
  EXPECT_EQ(control(full, "Command11")->font().family(), "DejaVu Serif");
  QFont big("DejaVu Sans", 12);
  s.type(big.toString());
  trigger("mnuBtFS");
  // The chosen font carries a name and a size; under BTFS only the size is stored.
  EXPECT_TRUE(rows().contains("Purch.BTFS=12"));
  EXPECT_EQ(control(full, "Command1")->font().pointSizeF(), 12);

  // with another window active nothing is stored
  const QStringList before = rows();
  // frmInvVw is not one of the five themed entry windows. The commands stay enabled there, as
  // trigger() checks, but a colour, a toggle and the default theme must all leave the table as it
  // was.
  QWidget* view = open("frmInvVw");
  ASSERT_TRUE(view);
  s.type("#123456");
  trigger("mnuTopBGC");
  trigger("mnuCFB");
  trigger("mnuDefaulttheme");
  EXPECT_EQ(rows(), before);
}

// Triggers each on/off command twice: the first must reverse what the window shows and the second
// must bring it back.
TEST_F(Themes, EachToggleFlipsAndTheLookReturns) {
  struct Toggle {
    const char* menu;
    const char* code;
    const char* window;
    // The control whose font tells the present state. LFB is tried on three windows because a
    // different control stands for it on each.
    const char* reference;
  };
  for (const Toggle& t : {Toggle{"mnuTopFB", "UFB", "frmPurchShort", "Label1(0)"},
                          Toggle{"mnuCFB", "MFB", "frmInvR", "MSF"}, Toggle{"mnuCFI", "MFI", "frmPReturn", "MSF"},
                          Toggle{"mnuLFB", "LFB", "frmInv", "SB2"}, Toggle{"mnuLFB", "LFB", "frmPReturn", "Label2"},
                          Toggle{"mnuLFB", "LFB", "frmPurchShort", "SB1"}, Toggle{"mnuBtFB", "BTBL", "frmPurch", "Command1"}}) {
    QWidget* w = open(t.window);
    QWidget* ref = control(w, t.reference);
    // MFI is the only italic item in the list; the others are read from the bold flag.
    const auto state = [&] { return QLatin1String(t.code) == QLatin1String("MFI") ? ref->font().italic() : ref->font().bold(); };
    const bool was = state();
    const QString section = QString::fromLatin1(themedWindow(w)->section);
    QStringList stored;
    for (int i = 0; i < 2; ++i) {
      trigger(t.menu);
      stored << ValText(GetValue("CThemes", "Styl", {"UID = 3 AND Frm = ? AND Itm = ?", {section, t.code}}));
      EXPECT_EQ(state(), i == 0 ? !was : was) << t.menu << " " << t.window;
    }
    // The stored value follows what the control showed, not whether a row existed: a control that
    // is bold by design stores "No" first and then "Yes".
    EXPECT_EQ(stored, was ? (QStringList{"No", "Yes"}) : (QStringList{"Yes", "No"})) << t.menu << " " << t.window;
  }
}

// Rows of user 0 hold the default theme. The 14 is saved for another section and must not turn up
// here, while InvM gets a default colour but no default size from this test.
TEST_F(Themes, DefaultThemeAsksFirstAndUpdatesTheSectionsRowsOnly) {
  SaveTheme(0, "InvM", "UBG", "&H00E6D9BD&");
  SaveTheme(0, "PRet", "MFS", "14");
  SaveTheme(3, "InvM", "UBG", "255");
  SaveTheme(3, "InvM", "MFS", "12");
  QWidget* w = open("frmInv");
  auto* grid = w->findChild<FlexGrid*>("MSF");
  EXPECT_EQ(grid->font().pointSizeF(), 12);
  ui::Script s;
  s.answer(ui::No);
  trigger("mnuDefaulttheme");
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "Do you want to load the default theme for this section?");
  // DefaultButton2 makes No the preselected button, so pressing Enter does not replace the user's
  // theme.
  EXPECT_EQ(s.last()->style, ui::YesNo | ui::Question | ui::DefaultButton2);
  EXPECT_EQ(rows(), (QStringList{"InvM.MFS=12", "InvM.UBG=255"}));

  s.answer(ui::Yes);
  trigger("mnuDefaulttheme");
  // The colour is copied in the very form in which user 0 has it, and the size falls back to 8. No
  // further items are added to the user's two rows.
  EXPECT_EQ(rows(), (QStringList{"InvM.MFS=8", "InvM.UBG=&H00E6D9BD"}));
  // grid was found before the command ran, so this also shows that the open window is changed in
  // place.
  EXPECT_EQ(grid->font().pointSizeF(), 8);
  EXPECT_EQ(control(w, "Frame1")->palette().color(QPalette::Window), QColor(189, 217, 230));
}

// A press of `button` at `at` of `over`, as `receiver` gets it: the widget
// under the mouse or, when that one leaves it, a frame holding it.
void press(QWidget* receiver, QWidget* over, QPoint at, Qt::MouseButton button = Qt::RightButton) {
  // The event is sent straight to the receiver without a search for the widget under the mouse, so
  // the point has to be converted from one widget to the other through screen coordinates.
  const QPoint global = over->mapToGlobal(at);
  QMouseEvent e(QEvent::MouseButtonPress, receiver->mapFromGlobal(global), global, button, button, Qt::NoModifier);
  QApplication::sendEvent(receiver, &e);
}

// The menu must open on bare frames and on the grid, but not when the press lies over a control
// inside a frame, even though the frame is what receives the event.
TEST_F(Themes, RightPressPopsTheSettingsMenuOverFramesAndGridOnly) {
  QMenu* menu = md->mnuSet();
  struct Case {
    const char* receiver;
    const char* over;
    bool pops;
  };
  for (const char* name : {"frmInv", "frmPurch"}) {
    QWidget* w = open(name);
    w->parentWidget()->resize(1380, 860);
    for (const Case& k : {Case{"Frame1", "Frame1", true}, Case{"Frame3", "Frame3", true}, Case{"MSF", "MSF", true},
                          Case{"Frame1", "Text1", false}, Case{"Frame1", "Label1(0)", false},
                          Case{"", "Command1", false}}) {
      QWidget* over = control(w, k.over);
      QWidget* receiver = control(w, k.receiver);
      ASSERT_TRUE(over && receiver) << k.over;
      // a frame's own edge, clear of what it holds; the middle of others
      QPoint at = QLatin1String(k.receiver) == QLatin1String(k.over) ? QPoint(1, 1) : over->rect().center();
      if (auto* grid = qobject_cast<FlexGrid*>(over)) {
        // The grid gets its mouse events through its viewport, so the press goes there, at a point
        // inside the cells.
        receiver = over = grid->viewport();
        at = QPoint(10, 10);
      }
      // Hidden before each press, so that a menu left open by the previous case cannot count as a
      // pass.
      menu->hide();
      press(receiver, over, at);
      EXPECT_EQ(menu->isVisible(), k.pops) << name << " " << k.receiver << " over " << k.over;
    }
    menu->hide();
    // The same spot that opened the menu with the right button must do nothing with the left.
    press(control(w, "Frame1"), control(w, "Frame1"), QPoint(1, 1), Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible()) << name;
  }
  menu->hide();
}

// Calls the timer's handler directly, so the test decides when a tick happens and need not wait
// for one.
TEST_F(Themes, TileDrawnOnceAtTheFirstTick) {
  setTile(3);
  SaveTheme(3, "InvM", "UBG", storedColour(QColor(255, 230, 200)));
  SaveTheme(3, "InvM", "MBG", storedColour(QColor(255, 255, 224)));
  SaveTheme(3, "InvM", "MFFC", storedColour(QColor(128, 0, 0)));
  SaveTheme(3, "InvM", "LFB", "Yes");
  auto* w = qobject_cast<frmInv*>(open("frmInv"));
  ASSERT_TRUE(w);
  w->parentWidget()->resize(1380, 860);
  // Opening the window alone does not draw the tile; it appears with the first tick.
  EXPECT_TRUE(w->palette().brush(QPalette::Window).textureImage().isNull());
  w->Timer1Tick();
  const QImage tile = w->palette().brush(QPalette::Window).textureImage();
  ASSERT_FALSE(tile.isNull());
  EXPECT_EQ(tile.size(), QSize(384, 345));
  // Images in different pixel formats do not compare equal, so both are converted to the same one
  // first.
  EXPECT_EQ(tile.convertToFormat(QImage::Format_RGB32),
            QPixmap(tilePath(3)).toImage().convertToFormat(QImage::Format_RGB32));
  // the frames keep their own colours over it
  EXPECT_EQ(control(w, "Frame1")->palette().color(QPalette::Window), QColor(255, 230, 200));
  const QImage shot = testsupport::grabToPng(md.get(), "frmInv-theme-tile3");
  EXPECT_FALSE(shot.isNull());
  // later ticks draw nothing
  QPalette plain = w->palette();
  // A plain white background takes the tile's place; if a later tick drew again, the texture would
  // be back.
  plain.setColor(QPalette::Window, Qt::white);
  w->setPalette(plain);
  w->Timer1Tick();
  EXPECT_TRUE(w->palette().brush(QPalette::Window).textureImage().isNull());

  // no tile: nothing drawn, and the flag is set all the same
  setTile(0);
  w = qobject_cast<frmInv*>(open("frmInv"));
  w->Timer1Tick();
  // The first tick ran with no tile chosen and still counts as the one that draws, so choosing a
  // tile now has no effect on this open window.
  setTile(3);
  w->Timer1Tick();
  EXPECT_TRUE(w->palette().brush(QPalette::Window).textureImage().isNull());
}

}  // namespace
