/*
 * Handles the theme items of the Settings menu for the active entry window. A handler finds its
 * target first, takes the present look of a reference control as the starting value, asks the user
 * or flips a flag, and passes the new text to store. That writes the user's row and runs the
 * window's loader, so the screen changes through the stored rows and not directly. Restoring the
 * defaults ends in the same loader.
 */
#include "themes/ThemeMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <vector>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/WindowRegistry.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "themes/LoadTheme.h"
#include "themes/ThemeValues.h"

namespace themes {
namespace {

// The active themed window with the control an item reads its present
// value from (the first it reaches; for the lower bold the window's own
// reference control).
struct Target {
  QWidget* window = nullptr;
  const ThemedWindow* theme = nullptr;
  QWidget* reference = nullptr;
};

// Without a theme all three pointers come back null, so a non-null reference also proves that the
// theme is there.
Target target(const QString& code) {
  Target t;
  t.window = activeChild();
  t.theme = themedWindow(t.window);
  if (!t.theme) return {};
  const QStringList names = t.theme->controls(code);
  QString ref = names.value(0);
  if (code == QLatin1String("LFB")) ref = QString::fromLatin1(t.theme->lowerBoldRef);
  // An empty list must be caught here: value(0) would then be "", which names the window itself
  // and would make it the reference.
  if (!names.isEmpty()) t.reference = control(t.window, ref);
  return t;
}

// Stores the user's value and reloads the window; a failing store shows its
// error and reloads nothing.
void store(const Target& t, const QString& code, const QString& value) {
  // The theme is used without a test, so callers check it first.
  try {
    SaveTheme(App().CurUID, QString::fromLatin1(t.theme->section), code, value);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, QStringLiteral("Error"));
    return;
  }
  procedures::run(QString::fromLatin1(t.theme->loader), t.window);
}

}  // namespace

QWidget* activeChild() {
  frmMD* md = frmMD::instance();
  if (!md) return nullptr;
  // currentSubWindow still answers while the application is not the active one, where
  // activeSubWindow may give null.
  QMdiSubWindow* sub = md->mdi()->currentSubWindow();
  return sub ? sub->widget() : nullptr;
}

void ApplyDefaultTheme(const QString& section, int uid) {
  // The defaults are collected before the first update, so the reading query is finished when
  // writing starts.
  std::vector<std::pair<QString, QString>> defaults;
  db::Transaction tx;
  QSqlQuery q = db::exec({"SELECT Itm, Styl FROM CThemes WHERE UID = 0 AND Frm = ?", {section}});
  while (q.next()) defaults.emplace_back(q.value(0).toString(), q.value(1).toString());
  for (auto& [code, styl] : defaults) {
    // "&H8000000F&" is stored as "&H8000000F"; both forms read as the same colour.
    if (styl.endsWith(QLatin1Char('&'))) styl.chop(1);
    db::exec({"UPDATE CThemes SET Styl = ? WHERE UID = ? AND Frm = ? AND Itm = ?", {styl, uid, section, code}});
  }
  tx.commit();
}

void colourItem(const QString& code) {
  const Target t = target(code);
  const QColor start = t.reference ? presentColour(t.reference, item(code)->prop) : QColor(Qt::black);
  // The dialog opens even when no themed window is active, starting from black; the choice is then
  // dropped by the test below.
  const std::optional<QColor> c = ui::ChooseColor(start);
  if (!c || !c->isValid() || !t.theme) return;
  store(t, code, storedColour(*c));
}

void fontSizeItem(const QString& code) {
  const Target t = target(code);
  const std::optional<QFont> f = ui::ChooseFont(t.reference ? presentFont(t.reference) : QFont());
  // A font whose size is set in pixels reports -1 points, and this test turns it away.
  if (!f || !(f->pointSizeF() > 0) || !t.theme) return;
  store(t, code, storedSize(f->pointSizeF()));
}

void fontNameItem(const QString& code, bool showName) {
  const Target t = target(code);
  const std::optional<QFont> f = ui::ChooseFont(t.reference ? presentFont(t.reference) : QFont());
  if (!f || f->family().trimmed().isEmpty()) return;
  if (showName) ui::MsgBox(f->family(), ui::OkOnly);
  if (!t.theme) return;
  store(t, code, f->family());
}

void toggleItem(const QString& code) {
  const Target t = target(code);
  if (!t.reference) return;
  const QFont f = presentFont(t.reference);
  // The flag is read from the control and not from the stored row: a control now shown bold stores
  // "No".
  const bool on = code == QLatin1String("MFI") ? f.italic() : f.bold();
  store(t, code, on ? QStringLiteral("No") : QStringLiteral("Yes"));
}

void defaultTheme() {
  QWidget* window = activeChild();
  const ThemedWindow* theme = themedWindow(window);
  if (!theme) return;
  // The second button, No, is the preset one, so a quick Return changes nothing.
  if (ui::MsgBox(QStringLiteral("Do you want to load the default theme for this section?"),
                 ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Yes)
    return;
  try {
    ApplyDefaultTheme(QString::fromLatin1(theme->section), App().CurUID);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, QStringLiteral("Error"));
    return;
  }
  procedures::run(QString::fromLatin1(theme->loader), window);
}

}  // namespace themes
