#include "shell/frmMD.h"

#include "core/ShellHooks.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QStyle>
#include <algorithm>
#include <stdexcept>

#include "core/AppState.h"
#include "core/Rights.h"
#include "core/Startup.h"
#include "core/StationSettings.h"
#include "core/WindowRegistry.h"
#include "platform/ui/ui.h"
#include "shell/Commands.h"

namespace {
frmMD* g_instance = nullptr;

// Pictures of the toolbar keys, from the desktop style.
QIcon toolbarIcon(const char* key) {
  static const QHash<QString, QStyle::StandardPixmap> icons = {
      {"M1", QStyle::SP_DirHomeIcon},           {"M3", QStyle::SP_FileIcon},
      {"M4", QStyle::SP_FileDialogContentsView}, {"M5", QStyle::SP_ArrowDown},
      {"M6", QStyle::SP_FileDialogDetailedView}, {"M8", QStyle::SP_DirIcon},
      {"M10", QStyle::SP_BrowserReload},          {"M11", QStyle::SP_FileDialogListView},
      {"M13", QStyle::SP_DialogApplyButton},     {"M14", QStyle::SP_DialogOkButton},
      {"M16", QStyle::SP_DialogSaveButton},          {"M17", QStyle::SP_FileDialogInfoView},
      {"M19", QStyle::SP_DialogCloseButton},
  };
  return QApplication::style()->standardIcon(icons.value(QString::fromLatin1(key), QStyle::SP_FileIcon));
}

void focusInto(QMdiSubWindow* sub);

// A child window that is hidden (the options window's "Close") stays the
// workspace's active window unless another one is made active: the keys would
// go nowhere, and the next window opened would take the hidden one as the
// window to go back to. The top visible window takes its place.
class KeepVisibleInFront : public QObject {
 public:
  explicit KeepVisibleInFront(QMdiArea* mdi) : QObject(mdi), mdi_(mdi) {
    // a window made active while hidden (loaded hidden, as the options are)
    connect(mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
      if (sub && !sub->isVisible()) frontVisible(sub);
    });
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    // (a child is whole only once polished: when added, it is still being built)
    if (e->type() == QEvent::ChildPolished)
      if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(e)->child())) {
        sub->removeEventFilter(this);
        sub->installEventFilter(this);
      }
    if (e->type() == QEvent::Hide)
      if (auto* sub = qobject_cast<QMdiSubWindow*>(obj)) frontVisible(sub);
    return false;
  }

 private:
  // Once control is back in the event loop, when no visible window is the
  // active one, the top visible window becomes it (unless the hidden one has
  // been shown again meanwhile).
  void frontVisible(QMdiSubWindow* sub) {
    QPointer<QMdiArea> mdi = mdi_;
    QPointer<QMdiSubWindow> hidden = sub;
    QTimer::singleShot(0, mdi_, [mdi, hidden] {
      if (!mdi || (hidden && hidden->isVisible())) return;
      if (QMdiSubWindow* now = mdi->activeSubWindow(); now && now->isVisible()) return;
      const QList<QMdiSubWindow*> stack = mdi->subWindowList(QMdiArea::StackingOrder);
      for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->isVisible() && *it != hidden) {
          mdi->setActiveSubWindow(*it);
          focusInto(*it);
          return;
        }
    });
  }

  QMdiArea* mdi_;
};

// Every child window frame, besides giving up the front when hidden: its
// own keys give way to the keys of the menus (the frame's Close answers
// Ctrl+W beside Ctrl+F4, and Qt runs neither of two actions that share a
// key), and the caption follows it as it shows, hides or is renamed.
class ChildFrames : public KeepVisibleInFront {
 public:
  explicit ChildFrames(frmMD* md) : KeepVisibleInFront(md->mdi()), md_(md) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::ChildPolished)
      if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(e)->child())) freeMenuKeys(sub);
    if (qobject_cast<QMdiSubWindow*>(obj) &&
        (e->type() == QEvent::Show || e->type() == QEvent::Hide || e->type() == QEvent::WindowTitleChange)) {
      // once the frame's change is whole (a hidden window gives up the front)
      QPointer<frmMD> md = md_;
      QTimer::singleShot(0, md_, [md] {
        if (md) md->ShowCaption();
      });
    }
    return KeepVisibleInFront::eventFilter(obj, e);
  }

 private:
  void freeMenuKeys(QMdiSubWindow* sub) {
    QMenu* menu = sub->systemMenu();
    if (!menu) return;
    const QList<QKeySequence> taken = md_->CommandKeys();
    for (QAction* a : menu->actions()) {
      QList<QKeySequence> keys = a->shortcuts();
      if (keys.removeIf([&](const QKeySequence& k) { return taken.contains(k); }) > 0) a->setShortcuts(keys);
    }
  }

  frmMD* md_;
};

// A key of the menus runs its item wherever the keyboard is in the main
// window: a box that would take it for itself (Ctrl+A selects all, Ctrl+K
// deletes to the end of the line) gives it up while the item can run.
class MenuKeysFirst : public QObject {
 public:
  explicit MenuKeysFirst(frmMD* md) : QObject(md), md_(md) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || w->window() != md_) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (!md_->RunsOnKey(QKeySequence(key->keyCombination()))) return false;
    key->ignore();
    return true;
  }

 private:
  frmMD* md_;
};
}  // namespace

frmMD::frmMD(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMD");
  g_instance = this;
  shellhooks::showChild = [this](QWidget* w) { ShowChild(w); };
  shellhooks::updateDone = [this] { ShowDataMenuForStation(); };
  SetCaption("Tavin ZNS");

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pgPic_ = new QWidget(central);
  pgPic_->setObjectName("PGPic");
  pgPic_->setFixedHeight(16);
  auto* pgLayout = new QHBoxLayout(pgPic_);
  pgLayout->setContentsMargins(0, 0, 0, 0);
  pgs_ = new QProgressBar(pgPic_);
  pgs_->setObjectName("PGS");
  pgs_->setTextVisible(false);
  pgLayout->addWidget(pgs_);
  pgPic_->hide();
  layout->addWidget(pgPic_);
  mdi_ = new QMdiArea(central);
  mdi_->setObjectName("MDIArea");
  mdi_->setBackground(palette().dark());
  mdi_->setViewMode(QMdiArea::SubWindowView);
  // A window keeps the state it was given: bringing another one forward
  // never maximises it, nor restores the maximised board behind it.
  mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  mdi_->viewport()->installEventFilter(new ChildFrames(this));
  connect(mdi_, &QMdiArea::subWindowActivated, this, &frmMD::ShowCaption);
  qApp->installEventFilter(new MenuKeysFirst(this));
  layout->addWidget(mdi_, 1);
  setCentralWidget(central);

  tbMain_ = addToolBar("TbMain");
  tbMain_->setObjectName("TbMain");
  tbMain_->setMovable(false);
  BuildMenus();
  SetCommandsEnabled(false);
}

frmMD::~frmMD() {
  // the children closing as the window goes bring others forward: the
  // caption is gone by then
  disconnect(mdi_, &QMdiArea::subWindowActivated, this, &frmMD::ShowCaption);
  if (g_instance == this) {
    g_instance = nullptr;
    shellhooks::showChild = nullptr;
    shellhooks::updateDone = nullptr;
  }
}

frmMD* frmMD::instance() { return g_instance; }

void frmMD::BuildMenus() {
  // The menu bar in its order; "Settings" is never shown there.
  const struct { const char* name; const char* caption; } menus[] = {
      {"mnuMain", "&Main"},        {"mnuAdd", "&Add"},        {"mnuPurch", "Manage Stock"},
      {"mnuAccounts", "Accounts"}, {"mnuLedger", "Ledger"},   {"mnuReport", "Report"},
      {"mnuSet", "Settings"},      {"mnuData", "Data"},       {"mnuTavin", "Tavin"},
  };
  QHash<QString, QMenu*> places;
  for (const auto& m : menus) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(m.name);
    menu->menuAction()->setObjectName(m.name);
    places.insert(m.name, menu);
  }
  places.value("mnuSet")->menuAction()->setVisible(false);

  tbMain_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tbMain_->setIconSize(QSize(32, 32));
  for (const Command& c : Commands()) {
    const QString place = QString::fromLatin1(c.place);
    QAction* a = nullptr;
    if (place == QLatin1String("TbMain")) {
      if (c.effect == Effect::Separator) {
        tbMain_->addSeparator()->setObjectName(c.name);
        continue;
      }
      a = tbMain_->addAction(toolbarIcon(c.name), QString::fromUtf8(c.caption));
    } else if (QMenu* menu = places.value(place)) {
      if (c.effect == Effect::Submenu) {
        QMenu* sub = menu->addMenu(QString::fromUtf8(c.caption));
        sub->setObjectName(c.name);
        places.insert(c.name, sub);
        a = sub->menuAction();
      } else {
        a = menu->addAction(QString::fromUtf8(c.caption));
      }
      if (c.separatorAfter) menu->addSeparator();
    } else {
      continue;  // the board builds its own buttons
    }
    a->setObjectName(c.name);
    if (c.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
    if (c.effect != Effect::Submenu) {
      const Command* cmd = &c;
      connect(a, &QAction::triggered, this, [cmd] { RunCommand(*cmd); });
    }
    commandActions_.emplace_back(a, &c);
  }
  if (QAction* web = commandAction("mnuWeb")) web->setText(WebAddress());
  RefreshCommands();
}

QAction* frmMD::commandAction(const QString& name) const {
  for (const auto& [a, c] : commandActions_)
    if (name == QLatin1String(c->name)) return a;
  return nullptr;
}

QList<QKeySequence> frmMD::CommandKeys() const {
  QList<QKeySequence> keys;
  for (const auto& [a, c] : commandActions_) keys << a->shortcuts();
  return keys;
}

bool frmMD::RunsOnKey(const QKeySequence& key) const {
  for (const auto& [a, c] : commandActions_) {
    if (!a->shortcuts().contains(key) || !a->isEnabled() || !a->isVisible()) continue;
    // nor while its menu is off (before a login)
    bool menusOn = true;
    for (QObject* p = a->parent(); p; p = p->parent())
      if (auto* m = qobject_cast<QMenu*>(p); m && !m->menuAction()->isEnabled()) menusOn = false;
    if (menusOn) return true;
  }
  return false;
}

void frmMD::RefreshCommands() {
  for (const auto& [a, c] : commandActions_) {
    if (c->effect == Effect::Submenu) continue;
    bool on = CommandAvailable(*c);
    if (c->effect == Effect::MonthWise) on = on && monthWiseAllowed_;
    a->setEnabled(on);
  }
  if (QAction* web = commandAction("mnuWeb")) web->setVisible(!WebAddress().isEmpty());
}

void frmMD::SetMonthWiseAllowed(bool on) {
  monthWiseAllowed_ = on;
  RefreshCommands();
}

QMenu* frmMD::topMenu(const QString& objectName) const { return menuBar()->findChild<QMenu*>(objectName); }

void frmMD::SetCommandsEnabled(bool on) {
  for (QAction* a : menuBar()->actions()) a->setEnabled(on);
  tbMain_->setEnabled(on);
}

void frmMD::Disb() {
  tbMain_->setEnabled(false);
  for (const char* m : {"mnuMain", "mnuPurch", "mnuAdd", "mnuReport", "mnuAccounts", "mnuLedger", "mnuData"})
    if (QMenu* menu = topMenu(m)) menu->menuAction()->setEnabled(false);
}

void frmMD::ActMenu() {
  for (const char* m : {"mnuMain", "mnuAdd", "mnuPurch", "mnuAccounts", "mnuLedger", "mnuReport"})
    if (QMenu* menu = topMenu(m)) menu->menuAction()->setEnabled(true);
  if (QMenu* data = topMenu("mnuData")) data->menuAction()->setEnabled(HasRight(SectDataMenu.SV));
  // The maker's menu carries no gate.
  if (QMenu* tavin = topMenu("mnuTavin")) tavin->menuAction()->setEnabled(true);
  ShowDataMenuForStation();
  RefreshCommands();
}

void frmMD::ShowDataMenuForStation() {
  if (QMenu* data = topMenu("mnuData")) data->menuAction()->setVisible(App().ServerMode);
}

void frmMD::CloseAllForms() {
  // Compared by window name: every loaded window but this one and the board,
  // shown or hidden, child or dialog.
  QStringList names;
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget()) names << sub->widget()->objectName();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && windows::has(w->objectName())) names << w->objectName();
  names.removeDuplicates();
  for (const QString& n : names)
    if (n != QLatin1String("frmMD") && n != QLatin1String("frmMain")) windows::unload(n);
  // Children not opened through the registry go as well.
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (!sub->widget() || sub->widget()->objectName() != QLatin1String("frmMain")) windows::unload(sub->widget());
}

void frmMD::EndProgram() {
  if (g_instance) emit g_instance->programEnding();
  QCoreApplication::exit(0);
}

QString frmMD::WebAddress() { return station::get(station::kMakerWebAddress).trimmed(); }

void frmMD::closeEvent(QCloseEvent* e) {
  e->accept();
  EndProgram();
}

void frmMD::SetCaption(const QString& caption) {
  caption_ = caption;
  ShowCaption();
}

void frmMD::ShowCaption() {
  QString title = caption_;
  // the window in front, also while a dialog over the main window has the
  // keyboard; a hidden one is in front of nothing
  if (mdi_)
    if (QMdiSubWindow* front = mdi_->currentSubWindow(); front && front->isVisible() && !front->windowTitle().isEmpty())
      title += QStringLiteral(" - [%1]").arg(front->windowTitle());
  if (windowTitle() != title) setWindowTitle(title);
}

void frmMD::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // A maximised child writes the main window's caption itself, from the
  // caption it found when it was maximised: the names of windows long
  // closed would pile up. The caption is always the one composed here.
  if (e->type() == QEvent::WindowTitleChange) ShowCaption();
}

namespace {

// Gives a child window the keyboard focus: the control it last had, else its
// first enabled control. A child without the focus falls behind the window
// that keeps it as soon as the main window is active again (after a dialog
// such as the report size chooser closes).
void focusInto(QMdiSubWindow* sub) {
  QWidget* w = sub->widget();
  if (!w || w->isAncestorOf(QApplication::focusWidget())) return;
  auto takes = [w](QWidget* c) {
    return c && c != w && w->isAncestorOf(c) && c->isEnabled() && c->isVisibleTo(w) && (c->focusPolicy() & Qt::TabFocus);
  };
  // a box to type or choose in comes before a button or a tab bar
  auto isBox = [](QWidget* c) {
    return qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
           qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c) || qobject_cast<QAbstractItemView*>(c);
  };
  QWidget* target = w->focusWidget();
  if (!takes(target)) {
    target = nullptr;
    QWidget* first = nullptr;
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
      if (!takes(c)) continue;
      if (!first) first = c;
      if (isBox(c)) {
        target = c;
        break;
      }
    }
    if (!target) target = first;
  }
  if (target)
    target->setFocus(Qt::OtherFocusReason);
  else
    sub->setFocus(Qt::OtherFocusReason);
}

// Closing the active child goes back to the child that was active when it was
// opened, when that one is still open: a report preview returns to the window
// that asked for it, not to the board.
class ReturnToOpener : public QObject {
 public:
  ReturnToOpener(QMdiArea* mdi, QMdiSubWindow* sub, QMdiSubWindow* opener)
      : QObject(sub), mdi_(mdi), sub_(sub), opener_(opener) {
    sub->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (obj == sub_ && e->type() == QEvent::Close && opener_ && mdi_ && mdi_->activeSubWindow() == sub_) {
      QPointer<QMdiArea> mdi = mdi_;
      QPointer<QMdiSubWindow> closing = sub_, opener = opener_;
      // The windows showing now: one shown after this point (a window that
      // closes this one as it opens) keeps the front.
      QList<QPointer<QMdiSubWindow>> shown;
      for (QMdiSubWindow* s : mdi_->subWindowList())
        if (s->isVisible()) shown << s;
      // after the close has run (a window may refuse it) and the main window
      // has made its own choice of the next child
      QTimer::singleShot(0, opener, [mdi, closing, opener, shown] {
        if (!mdi || !opener || !opener->isVisible() || (closing && closing->isVisible())) return;
        if (QMdiSubWindow* now = mdi->activeSubWindow(); now && now->isVisible() && !shown.contains(now)) return;
        mdi->setActiveSubWindow(opener);
        focusInto(opener);
      });
    }
    return false;
  }

 private:
  QPointer<QMdiArea> mdi_;
  QMdiSubWindow* sub_;
  QPointer<QMdiSubWindow> opener_;
};

}  // namespace

void frmMD::ShowChild(QWidget* w) {
  if (!w) return;
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget() == w) {
      sub->show();
      mdi_->setActiveSubWindow(sub);
      focusInto(sub);
      return;
    }
  QMdiSubWindow* opener = mdi_->activeSubWindow();
  if (opener && !opener->isVisible()) opener = nullptr;  // a closed window never comes back
  QMdiSubWindow* sub = mdi_->addSubWindow(w);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  sub->show();
  // A window opens at its natural size, but never larger than the
  // workspace, in the middle of it: on a small screen its frame and buttons
  // stay in reach, and it never lands in a corner over the board.
  const QRect room = mdi_->viewport()->rect();
  QRect frame = sub->geometry();
  frame.setSize(frame.size().boundedTo(room.size()));
  frame.moveCenter(room.center());
  frame.moveTopLeft(QPoint(std::max(frame.left(), room.left()), std::max(frame.top(), room.top())));
  sub->setGeometry(frame);
  mdi_->setActiveSubWindow(sub);
  focusInto(sub);
  if (opener && opener != sub) new ReturnToOpener(mdi_, sub, opener);
}

bool frmMD::Load() {
  // The settings folder must be writable: the Linux form of the old
  // administrator check.
  if (!startup::IsAdministrator()) {
    ui::MsgBox("Run the software as Adminstrator.", ui::Critical, "Admin??");
    return false;
  }
  try {
    startup::LoadMachineFiles();
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromStdString(e.what()), ui::Critical);
    return false;
  }
  SetCaption(QStringLiteral("Tavin Korvani (V : %1)").arg(VersionText()));
  pgs_->setFixedWidth(pgPic_->width());
  return true;
}
