/*
 * Decides which right presses on an entry window open the settings menu, and holds the hooks a
 * theme may set. popSettingsOnRightPress installs one shared filter on the window, its named
 * frames and the viewports of those that scroll. The filter looks up the widget under the pointer,
 * climbs through plain holders, and calls settingsMenu if it ends on one of the bound widgets.
 */
#include "documents/ui/EntryLook.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>
#include <vector>

namespace entrylook {
std::function<void(QWidget*, const char*)> loadTheme;
std::function<void(QWidget*)> tile;
std::function<void(QWidget*, const QPoint&)> settingsMenu;

namespace {

// A widget that only holds others (a layout's panel, a scroll area's
// viewport): a press on it is a press on what holds it.
bool plainHolder(const QWidget* w) {
  const QString name = w->objectName();
  // Qt gives its internal widgets names such as qt_scrollarea_viewport, so these still count as
  // unnamed holders.
  if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) return false;
  const char* cls = w->metaObject()->className();
  return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || qstrcmp(cls, "QGroupBox") == 0;
}

class RightPress : public QObject {
 public:
  RightPress(QWidget* window, std::vector<QWidget*> hot) : QObject(window), window_(window), hot_(std::move(hot)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::RightButton) return false;
    const QPoint global = e->globalPosition().toPoint();
    // childAt gives the deepest child at the point, or null over the bare window, so null counts
    // as a press on the window.
    QWidget* under = window_->childAt(window_->mapFromGlobal(global));
    while (under && !isHot(under) && plainHolder(under)) under = under->parentWidget();
    if (under && under != window_ && !isHot(under)) return false;
    Q_UNUSED(watched);
    // The hook is tested at each press, so a theme may set it after the filter is installed.
    if (settingsMenu) settingsMenu(window_, global);
    return true;
  }

 private:
  bool isHot(QWidget* w) const { return std::find(hot_.begin(), hot_.end(), w) != hot_.end(); }
  QWidget* window_;
  std::vector<QWidget*> hot_;
};

}  // namespace

void popSettingsOnRightPress(QWidget* window) {
  std::vector<QWidget*> hot{window};
  // EntryPanel is the main frame that holds the header, grid and buttons.
  for (const char* name : {"EntryPanel", "Frame1", "Frame3", "MSF"})
    if (auto* w = window->findChild<QWidget*>(QString::fromLatin1(name))) hot.push_back(w);
  // The window is the filter's parent and deletes it, so window_ does not dangle while the filter
  // lives.
  auto* filter = new RightPress(window, hot);
  for (QWidget* w : hot) {
    w->installEventFilter(filter);
    // Mouse presses in a scroll area arrive at its viewport, so a filter on the area alone would
    // miss them.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->installEventFilter(filter);
  }
}

}  // namespace entrylook
