#include "themes/TileBackground.h"

#include <QBrush>
#include <QFrame>
#include <QGroupBox>
#include <QPixmap>
#include <QWidget>

#include "core/Options.h"

namespace themes {
namespace {

// Inner sizes in pixels of the eight picture holders: their outer size in
// twips over 15, less a 2-pixel border on each side.
constexpr QSize innerOf(int twipsWide, int twipsHigh) { return {twipsWide / 15 - 4, twipsHigh / 15 - 4}; }
constexpr QSize kHolders[8] = {innerOf(465, 375),   innerOf(1095, 1005), innerOf(5820, 5235), innerOf(5055, 3660),
                               innerOf(825, 1185),  innerOf(5100, 4830), innerOf(4650, 4425), innerOf(4830, 4830)};
// The eighth holder is larger on every window but the sale window.
constexpr QSize kHolder8Others = innerOf(5190, 4785);

// A frame keeps the colour it shows now, whatever the window's background
// becomes.
void keepOpaque(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, w->palette().color(QPalette::Window));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

bool isFrame(const QWidget* w) {
  if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) return false;
  return qstrcmp(w->metaObject()->className(), "QFrame") == 0 || qobject_cast<const QGroupBox*>(w) ||
         w->inherits("PanelBar");
}

}  // namespace

QString tilePath(int no) { return QStringLiteral(":/tiles/tile%1.png").arg(no); }

QSize tileSize(const QString& window, int no) {
  if (no < 1 || no > 8) return {};
  if (no == 8 && window != QLatin1String("frmInv")) return kHolder8Others;
  return kHolders[no - 1];
}

void TileBackground(QWidget* window) {
  const int no = Opt().BackTileNo();
  if (!window || no < 1 || no > 8) return;
  const QPixmap picture(tilePath(no));
  if (picture.isNull()) return;
  const QString name = QString::fromLatin1(window->metaObject()->className());
  const QPixmap tile = picture.scaled(tileSize(name, no), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  for (QWidget* w : window->findChildren<QWidget*>())
    if (isFrame(w) || w->autoFillBackground()) keepOpaque(w);
  QPalette p = window->palette();
  p.setBrush(QPalette::Window, QBrush(tile));
  window->setPalette(p);
  window->setAutoFillBackground(true);
}

}  // namespace themes
