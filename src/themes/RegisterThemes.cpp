/*
 * Fills the procedure registry with the theme loaders, the tiling and the Settings menu handlers,
 * so that other code reaches them by name. A menu entry is a row of a table, and its kind picks
 * the handler that gets the row's item code. The entry windows come in through the entrylook
 * hooks, which look the same procedures up by name at the moment they are called.
 */
#include "themes/RegisterThemes.h"

#include <QMenu>
#include <QPoint>

#include "core/WindowRegistry.h"
#include "documents/ui/EntryLook.h"
#include "shell/frmMD.h"
#include "themes/LoadTheme.h"
#include "themes/ThemeMenu.h"
#include "themes/ThemeValues.h"
#include "themes/TileBackground.h"

namespace {

// GridName differs from Name in one way: the chosen family is also shown in a message box before
// it is stored.
enum class Kind { Colour, Toggle, Size, Name, GridName };

struct MenuItem {
  const char* menu;
  const char* code;
  Kind kind;
};

constexpr MenuItem kMenu[] = {
    {"mnuFontColor", "UFC", Kind::Colour}, {"mnuTopFB", "UFB", Kind::Toggle},    {"mnuTopBGC", "UBG", Kind::Colour},
    {"mnuCFC", "MFC", Kind::Colour},       {"mnuCFS", "MFS", Kind::Size},        {"mnuCFN", "MFN", Kind::GridName},
    {"mnuCFB", "MFB", Kind::Toggle},       {"mnuCFI", "MFI", Kind::Toggle},      {"MnuCBGC", "MBG", Kind::Colour},
    {"mnuCGLC", "MLC", Kind::Colour},      {"mnuFixBGC", "MFBC", Kind::Colour},  {"mnuFixFC", "MFFC", Kind::Colour},
    {"mnuLFC", "LFC", Kind::Colour},       {"mnuLFB", "LFB", Kind::Toggle},      {"mnuLBGC", "LBG", Kind::Colour},
    {"mnubtBack", "BTBC", Kind::Colour},   {"mnuBtnFN", "BTFF", Kind::Name},     {"mnuBtFB", "BTBL", Kind::Toggle},
    {"mnuBtFS", "BTFS", Kind::Size},
};

}  // namespace

void registerThemes() {
  themes::substituteStoredFonts();
  // Each name here needs an entry in the themed window table, because the loader is read from the
  // result without a null test.
  for (const char* window : {"frmInv", "frmPurch", "frmPurchShort", "frmInvR", "frmPReturn"}) {
    const QString name = QString::fromLatin1(window);
    // The name is captured by value, as the procedure outlives the loop. Run without a caller, it
    // looks for the window by that name.
    procedures::add(QString::fromLatin1(themes::themedWindowNamed(name)->loader), [name](QWidget* caller) {
      themes::LoadTheme(caller ? caller : windows::find(name));
    });
  }
  procedures::add(QStringLiteral("TileBackground"), [](QWidget* caller) { themes::TileBackground(caller); });

  for (const MenuItem& m : kMenu) {
    const QString code = QString::fromLatin1(m.code);
    // Each closure keeps its own copy of the code, so it stays valid after this pass of the loop
    // ends.
    std::function<void()> run;
    switch (m.kind) {
      case Kind::Colour: run = [code] { themes::colourItem(code); }; break;
      case Kind::Toggle: run = [code] { themes::toggleItem(code); }; break;
      case Kind::Size: run = [code] { themes::fontSizeItem(code); }; break;
      case Kind::Name: run = [code] { themes::fontNameItem(code, false); }; break;
      case Kind::GridName: run = [code] { themes::fontNameItem(code, true); }; break;
    }
    procedures::add(QString::fromLatin1(m.menu), std::move(run));
  }
  procedures::add(QStringLiteral("mnuDefaulttheme"), [] { themes::defaultTheme(); });

  entrylook::loadTheme = [](QWidget* window, const char* loader) {
    procedures::run(QString::fromLatin1(loader), window);
  };
  entrylook::tile = [](QWidget* window) { procedures::run(QStringLiteral("TileBackground"), window); };
  entrylook::settingsMenu = [](QWidget*, const QPoint& global) {
    if (frmMD* md = frmMD::instance())
      if (QMenu* menu = md->mnuSet()) menu->popup(global);
  };
}
