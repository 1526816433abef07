/*
 * Applies a user's stored colours and fonts to the entry windows. LoadTheme finds the window in a
 * fixed table, reads its code and value pairs from CThemes, and for each pair looks up the
 * property to change and the controls it reaches. applyValue then writes the value to each control
 * found. presentColour and presentFont read the current look back from a control. Unknown windows,
 * codes and missing controls are passed over, leaving their look as it was.
 */
#include "themes/LoadTheme.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSqlQuery>
#include <QWidget>
#include <vector>

#include "core/AppState.h"
#include "platform/db/database.h"
#include "platform/ui/FlexGrid.h"
#include "themes/ThemeValues.h"

namespace themes {
namespace {

// Both ends are included: run("Command%1", 1, 3) gives Command1, Command2 and Command3. If from is
// greater than to, the list is empty.
QStringList run(const char* pattern, int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::fromLatin1(pattern).arg(i);
  return out;
}
QStringList names(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* n : l) out << QString::fromLatin1(n);
  return out;
}

// In the order the loader compares them.
constexpr Item kItems[] = {
    {"UFC", Prop::Fore},       {"UFB", Prop::Bold},        {"UBG", Prop::Back},      {"MFC", Prop::Fore},
    {"MFS", Prop::Size},       {"MFN", Prop::Name},        {"MFB", Prop::Bold},      {"MFI", Prop::Italic},
    {"MBG", Prop::Back},       {"MLC", Prop::GridLines},   {"MFBC", Prop::FixedBack}, {"MFFC", Prop::FixedFore},
    {"LFC", Prop::Nothing},    {"LFB", Prop::Bold},        {"LBG", Prop::Back},      {"BTBC", Prop::Back},
    {"BTFF", Prop::Name},      {"BTFS", Prop::Size},       {"BTBL", Prop::Bold},
};

// Built once on first use and never changed, so the pointers that themedWindowNamed returns into
// it stay valid for the rest of the run. frmPurch and frmPurchShort share the section "Purch", so
// one stored set of values styles both, each through its own control lists.
const std::vector<ThemedWindow>& windowsTable() {
  static const std::vector<ThemedWindow> t = {
      {"frmInv", "InvM", "LoadThemeInv",
       run("Label1(%1)", 0, 8) + names({"Text1", "Text2", "Text15", "Text12", "Text7", "Text8", "Text10", "Text11",
                                        "Text4", "Text9"}),
       names({"Frame1", "Check1", "Check2"}), names({"SB1", "SB2"}), "SB2", names({"Frame3", "Frame66", "Frm0"}),
       run("Command%1", 1, 13)},
      {"frmPurch", "Purch", "LoadThemePurch1",
       run("Label1(%1)", 0, 8) + names({"Text1", "Text2", "Text7", "Text8", "Text10", "Text4", "Text9"}),
       names({"Frame1", "Option1", "Option2"}), names({"SB1"}), "SB1", names({"Frame3", "Frame66", "frm0", ""}),
       run("Command%1", 1, 11)},
      {"frmPurchShort", "Purch", "LoadThemePurch2", run("Label1(%1)", 0, 8) + run("Text%1", 1, 10),
       names({"Frame1", "Option1", "Option2"}), names({"SB1"}), "SB1", names({"Frame3", "frm0", ""}),
       run("Command%1", 1, 11)},
      {"frmInvR", "InvR", "LoadThemeSRet", run("Label1(%1)", 0, 8) + run("Text%1", 1, 12), names({"Frame1", "Check1"}),
       names({"SB1"}), "SB1", names({"Frame3", "frm0", ""}), run("Command%1", 1, 11)},
      {"frmPReturn", "PRet", "LoadThemePRet", run("Label1(%1)", 0, 6) + run("Text%1", 1, 8), names({"Frame1"}),
       names({"Label2"}), "Label2", names({"Frame3", "frm0", ""}), run("Command%1", 1, 8)},
  };
  return t;
}

// Works on a copy of the widget's palette, so the other roles keep their colours.
void setRole(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

// Qt draws text with a different palette role for each kind of widget, and setting the wrong one
// would show no change. Check boxes and option buttons are abstract buttons too, but they take
// WindowText like labels, hence the extra test for QPushButton.
QPalette::ColorRole foreRole(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w)) return QPalette::Text;
  if (qobject_cast<const QAbstractButton*>(w) && w->inherits("QPushButton")) return QPalette::ButtonText;
  return QPalette::WindowText;
}

}  // namespace

// Maps an item code to the names of the controls it styles. Codes starting with M all go to the
// grid "MSF" and those starting with BT to the buttons; the others are matched in full. A code
// that matches nothing yields an empty list, so a caller's loop does no work.
QStringList ThemedWindow::controls(const QString& code) const {
  static const QStringList grid{QStringLiteral("MSF")};
  if (code == QLatin1String("UFC") || code == QLatin1String("UFB")) return top;
  if (code == QLatin1String("UBG")) return topBack;
  if (code.startsWith(QLatin1Char('M'))) return grid;
  if (code == QLatin1String("LFB")) return lowerBold;
  if (code == QLatin1String("LBG")) return lowerBack;
  if (code.startsWith(QLatin1String("BT"))) return buttons;
  return {};  // LFC reaches nothing
}

const ThemedWindow* themedWindowNamed(const QString& name) {
  for (const ThemedWindow& w : windowsTable())
    if (name == QLatin1String(w.window)) return &w;
  return nullptr;
}

const ThemedWindow* themedWindow(const QWidget* window) {
  if (!window) return nullptr;
  // The class name is tried first, then the object name, so a window whose class is not in the
  // table can still be themed through its object name.
  if (const ThemedWindow* t = themedWindowNamed(QString::fromLatin1(window->metaObject()->className()))) return t;
  return themedWindowNamed(window->objectName());
}

const Item* item(const QString& code) {
  for (const Item& i : kItems)
    if (code == QLatin1String(i.code)) return &i;
  return nullptr;
}

QWidget* control(QWidget* window, const QString& name) {
  // An empty name stands for the window itself. Other names are searched through all descendants
  // with exact case; only the frm0 fallback ignores case, so "Frm0" and "frm0" both reach
  // EntryPanel. The result is null when nothing matches, and callers must test for it.
  if (name.isEmpty()) return window;
  if (QWidget* w = window->findChild<QWidget*>(name)) return w;
  // the main frame of the entry windows is their entry panel
  if (name.compare(QLatin1String("frm0"), Qt::CaseInsensitive) == 0)
    return window->findChild<QWidget*>(QStringLiteral("EntryPanel"));
  return nullptr;
}

// Returns true when the value was applied, and false when it cannot be read or does not suit the
// widget. Grid line and fixed cell colours need a FlexGrid; for other widgets they are refused.
// The widget must not be null.
bool applyValue(QWidget* w, Prop prop, const QString& styl) {
  auto* grid = qobject_cast<FlexGrid*>(w);
  switch (prop) {
    case Prop::Fore:
    case Prop::Back:
    case Prop::GridLines:
    case Prop::FixedBack:
    case Prop::FixedFore: {
      const std::optional<QColor> c = colourOf(styl);
      if (!c) return false;
      if (prop == Prop::Fore) {
        if (grid) grid->setForeColor(*c);
        else setRole(w, foreRole(w), *c);
      } else if (prop == Prop::Back) {
        if (grid) {
          grid->setBackColor(*c);
        } else if (w->inherits("QPushButton")) {
          setRole(w, QPalette::Button, *c);
        } else {
          setRole(w, QPalette::Window, *c);
          // A child widget does not paint its own Window colour by default, so without this the
          // new background would not show.
          w->setAutoFillBackground(true);
        }
      } else if (!grid) {
        return false;
      } else if (prop == Prop::GridLines) {
        grid->setGridColor(*c);
      } else if (prop == Prop::FixedBack) {
        grid->setBackColorFixed(*c);
      } else {
        grid->setForeColorFixed(*c);
      }
      return true;
    }
    case Prop::Bold:
    case Prop::Italic: {
      QFont f = w->font();
      if (prop == Prop::Bold) f.setBold(flagOf(styl));
      else f.setItalic(flagOf(styl));
      w->setFont(f);
      return true;
    }
    case Prop::Size: {
      const std::optional<double> pt = sizeOf(styl);
      if (!pt) return false;
      // Starts from the present font, so changing the size keeps the family, bold and italic that
      // other items may have set.
      QFont f = w->font();
      f.setPointSizeF(*pt);
      w->setFont(f);
      return true;
    }
    case Prop::Name: {
      if (styl.trimmed().isEmpty()) return false;
      substituteStoredFonts();
      QFont f = w->font();
      f.setFamily(styl);
      w->setFont(f);
      return true;
    }
    case Prop::Nothing: return false;
  }
  return false;
}

// Picks palette roles the same way applyValue does, so it reads the colour that function would
// replace. Properties that only a grid has give an invalid QColor for other widgets, and callers
// can test this with isValid().
QColor presentColour(const QWidget* w, Prop prop) {
  auto* grid = qobject_cast<const FlexGrid*>(w);
  switch (prop) {
    case Prop::Fore: return grid ? grid->foreColor() : w->palette().color(foreRole(w));
    case Prop::Back:
      if (grid) return grid->backColor();
      return w->palette().color(w->inherits("QPushButton") ? QPalette::Button : QPalette::Window);
    case Prop::GridLines: return grid ? grid->gridColor() : QColor();
    case Prop::FixedBack: return grid ? grid->backColorFixed() : QColor();
    case Prop::FixedFore: return grid ? grid->foreColorFixed() : QColor();
    default: return w->palette().color(QPalette::WindowText);
  }
}

QFont presentFont(const QWidget* w) { return w->font(); }

void LoadTheme(QWidget* window) {
  const ThemedWindow* t = themedWindow(window);
  if (!t) return;
  // All rows are collected before any control is touched, so an error thrown by the query leaves
  // the whole window unchanged rather than half themed.
  std::vector<std::pair<QString, QString>> rows;
  try {
    QSqlQuery q = db::exec({"SELECT Itm, Styl FROM CThemes WHERE UID = ? AND Frm = ?",
                            {App().CurUID, QString::fromLatin1(t->section)}});
    while (q.next()) rows.emplace_back(q.value(0).toString(), q.value(1).toString());
  } catch (const db::Error&) {
    return;  // the window keeps its look
  }
  for (const auto& [code, styl] : rows) {
    // For example, a BTFS row for frmPReturn resolves to Prop::Size and to Command1 through
    // Command8, so each of those buttons found gets the stored point size. LFC is a known code but
    // is skipped here, as its property is Nothing.
    const Item* i = item(code);
    if (!i || i->prop == Prop::Nothing) continue;
    for (const QString& name : t->controls(code))
      if (QWidget* w = control(window, name)) applyValue(w, i->prop, styl);
  }
}

}  // namespace themes
