/*
 * Sorts each event by kind and delivers it inside the matching scope: db::ClerksAct for input,
 * db::Aside for timers and painting. Focus, hover and activation changes can belong to either,
 * which the count of input events still being delivered decides. A db::ConnectionLost is swallowed
 * only when the aside scope itself refused the statement; otherwise it goes on to the caller.
 */
#include "platform/ui/Application.h"

#include "platform/db/aside.h"
#include "platform/db/database.h"

namespace ui {
namespace {
enum class Kind { Act, Aside, FollowsAnAct, Other };

Kind kindOf(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Close:
      return Kind::Act;
    case QEvent::Timer:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
      return Kind::Aside;
    // the end of a key or click when it comes while one is delivered (Tab
    // moves the focus), else aside
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
    case QEvent::StatusTip:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
      return Kind::FollowsAnAct;
    default:
      return Kind::Other;
  }
}

int g_acts = 0;  // the clerk's acts being delivered
}  // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
  const Kind k = kindOf(event->type());
  if (k == Kind::Act) {
    // Counted by a guard, so the count falls again even when a handler throws; left too high,
    // later focus changes would no longer run aside.
    struct Acting {
      Acting() { ++g_acts; }
      ~Acting() { --g_acts; }
    } acting;
    const db::ClerksAct act;
    return QApplication::notify(receiver, event);
  }
  const bool aside = k == Kind::Aside || (k == Kind::FollowsAnAct && g_acts == 0);
  if (!aside && !db::Aside::active()) return QApplication::notify(receiver, event);
  const db::Aside scope;
  try {
    return QApplication::notify(receiver, event);
  } catch (const db::ConnectionLost&) {
    if (!scope.refused()) throw;
    return true;
  }
}

}  // namespace ui
