#pragma once
#include <QSize>
#include <QString>

class QWidget;

namespace themes {

// The resource path of background tile `no` (1 to 8).
QString tilePath(int no);
// The size a tile is drawn at on a window: the inner size of the window's
// picture holder of that number.
QSize tileSize(const QString& window, int no);

// Draws the tile chosen by BackTileNo (1 to 8; 0 none) repeated over the
// window's background from its top left: a tiled brush, so it stays when
// the window is covered or resized. The window's frames stay opaque, so the
// tile shows where they leave the window free.
void TileBackground(QWidget* window);

}  // namespace themes
