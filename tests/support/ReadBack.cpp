/*
 * Runs poppler and zbar command-line tools on a PDF or an image and turns their text output into
 * words, lines, barcodes and page images for tests to check. The tools are started through one
 * helper, which turns a tool that cannot start or ends badly into a test failure and empty output,
 * so the parsers then return empty results instead of throwing. Images go to the tools, and
 * rasterised pages come back, through temporary folders that vanish when the function returns.
 */
#include "support/ReadBack.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace readback {

namespace {

// Runs a tool with an argument list; its standard output, or a test failure
// saying why there is none.
QByteArray run(const QString& program, const QStringList& args, const QList<int>& goodExits = {0}) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(10000)) {
    ADD_FAILURE() << program.toStdString() << " cannot be started (is it installed?)";
    return {};
  }
  p.waitForFinished(60000);
  if (p.exitStatus() != QProcess::NormalExit || !goodExits.contains(p.exitCode())) {
    ADD_FAILURE() << program.toStdString() << " failed (" << p.exitCode() << "): " << p.readAllStandardError().toStdString();
    return {};
  }
  return p.readAllStandardOutput();
}

// The ampersand comes last, so that escaped text is undone one level only: "&amp;lt;" becomes
// "&lt;" and not "<".
QString unescape(QString s) {
  s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
  return s.replace("&amp;", "&");
}

}  // namespace

std::vector<Word> pdfWords(const QString& pdfFile) {
  const QString html = QString::fromUtf8(run("pdftotext", {"-bbox", pdfFile, "-"}));
  // One pattern matches page starts and words alike, so the matches come in document order and
  // each word belongs to the page tag last seen. The first page tag takes the counter from -1 to
  // 0.
  static const QRegularExpression tag(
      R"re(<page\b|<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  int page = -1;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    words.push_back({std::max(page, 0), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), unescape(m.captured(5))});
  }
  return words;
}

QString pdfTitle(const QString& pdfFile) {
  // "Title:" has six characters, and what follows is padding and the title. A PDF without a title
  // gives an empty string.
  for (const QString& line : QString::fromUtf8(run("pdfinfo", {pdfFile})).split('\n'))
    if (line.startsWith("Title:")) return line.mid(6).trimmed();
  return QString();
}

std::vector<std::vector<Word>> pdfLines(const std::vector<Word>& words, int page) {
  std::vector<Word> on;
  for (const Word& w : words)
    if (w.page == page) on.push_back(w);
  std::sort(on.begin(), on.end(), [](const Word& a, const Word& b) {
    return std::abs(a.yMax - b.yMax) > 1 ? a.yMax < b.yMax : a.xMin < b.xMin;
  });
  std::vector<std::vector<Word>> lines;
  for (const Word& w : on) {
    // The distance is measured from the line's first word, not its last, so small steps cannot add
    // up: in a line begun at 100.0, a word at 101.5 opens a new line even after one at 100.8.
    if (lines.empty() || std::abs(lines.back().front().yMax - w.yMax) > 1) lines.emplace_back();
    lines.back().push_back(w);
  }
  return lines;
}

QStringList barcodes(const QImage& image, const QRect& area) {
  QTemporaryDir dir;
  const QString file = dir.filePath("area.png");
  if (!(area.isEmpty() ? image : image.copy(area)).save(file)) {
    ADD_FAILURE() << "cannot write " << file.toStdString();
    return {};
  }
  // 4: nothing found, which the caller judges
  const QString out = QString::fromUtf8(run("zbarimg", {"-q", file}, {0, 4}));
  return out.split('\n', Qt::SkipEmptyParts);
}

std::vector<QStringList> barcodes(const QImage& image, const std::vector<QRect>& areas) {
  // Sized at once, so that every early return still gives one list per area.
  std::vector<QStringList> out(areas.size());
  if (areas.empty()) return out;
  QTemporaryDir dir;
  QStringList files;
  for (size_t i = 0; i < areas.size(); ++i) {
    files << dir.filePath(QStringLiteral("area%1.png").arg(i));
    if (!image.copy(areas[i]).save(files.back())) {
      ADD_FAILURE() << "cannot write " << files.back().toStdString();
      return out;
    }
  }
  // Each image's symbols come inside its own <source>; zbar writes the data
  // as CDATA.
  const QString xml = QString::fromUtf8(run("zbarimg", QStringList{"-q", "--xml"} + files, {0, 4}));
  // The dot matches line breaks too, as a symbol's data may stand on a later line than its opening
  // tag or contain breaks itself.
  static const QRegularExpression tag(
      R"re(<source href='([^']*)'|<symbol type='([^']*)'[^>]*>.*?<data>(?:<!\[CDATA\[(.*?)\]\]>|([^<]*))</data>)re",
      QRegularExpression::DotMatchesEverythingOption);
  int current = -1;
  for (auto it = tag.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!m.captured(1).isEmpty()) {
      // The source is the file name handed to zbarimg, so its place in the list is the area's
      // index. An unknown name gives -1, and its symbols are skipped below.
      current = int(files.indexOf(unescape(m.captured(1))));
      continue;
    }
    if (current < 0) continue;
    // CDATA is taken as it stands; only plain text has entities to undo.
    const QString data = m.captured(3).isEmpty() ? unescape(m.captured(4)) : m.captured(3);
    out[size_t(current)] << m.captured(2) + ':' + data;
  }
  return out;
}

std::vector<QImage> pdfPages(const QString& pdfFile, int dpi) {
  QTemporaryDir dir;
  run("pdftoppm", {"-r", QString::number(dpi), "-gray", pdfFile, dir.filePath("page")});
  QStringList names = QDir(dir.path()).entryList({"page*.pgm"}, QDir::Files);
  // page-1.pgm .. page-10.pgm: numbered with as many digits as the last
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  std::vector<QImage> pages;
  // Each image is loaded into memory here, before the folder goes. After a failed run there are no
  // names and the result is empty.
  for (const QString& n : names) pages.push_back(QImage(dir.filePath(n)));
  return pages;
}

}  // namespace readback
