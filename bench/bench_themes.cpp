// The look of the entry windows: a theme loader run with all nineteen rows of
// its section stored for the user, on an open sale window; and the
// background tile 3 laid over a 1920 x 1080 sale window (the brush made and
// the window's background painted with it once). Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_themes [runs].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/ThemeDefaults.h"
#include "platform/ui/ui.h"
#include "sales/frmInv.h"
#include "themes/LoadTheme.h"
#include "themes/TileBackground.h"

namespace {
const char* const kCodes[] = {"UFC", "UFB", "UBG", "MFC", "MFS", "MFN", "MFB", "MFI", "MBG", "MLC",
                              "MFBC", "MFFC", "LFC", "LFB", "LBG", "BTBC", "BTFF", "BTFS", "BTBL"};
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  for (Right r : {SectInvoice.SV, SectInvoice.Edt, SectInvoice.Rpt}) SetRight(r, true);
  ui::Script quiet;

  ResetThemeDefaults();
  for (const char* code : kCodes)
    SaveTheme(1, "InvM", code, ValText(GetValue("CThemes", "Styl", {"UID = 0 AND Frm = 'InvM' AND Itm = ?", {code}})));
  InfoSet(InfoCell::BackTileNo, "3");
  Opt().Load();

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;
  std::vector<double> load, tile;
  frmInv w;
  w.resize(1920, 1080);
  w.show();
  for (int run = 0; run < runs; ++run) load.push_back(bench::timedMs([&] { themes::LoadTheme(&w); }));
  QImage surface(1920, 1080, QImage::Format_RGB32);
  for (int run = 0; run < runs; ++run)
    tile.push_back(bench::timedMs([&] {
      themes::TileBackground(&w);
      QPainter painter(&surface);
      painter.fillRect(surface.rect(), w.palette().brush(QPalette::Window));
    }));
  std::printf("%s, median of %d:\n", p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", runs);
  std::printf("  LoadTheme, 19 rows (frmInv)        %7.2f ms\n", bench::median(load));
  std::printf("  tile 3 over 1920 x 1080 (frmInv)   %7.2f ms\n", bench::median(tile));
  return 0;
}
