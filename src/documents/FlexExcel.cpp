#include "documents/FlexExcel.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QProgressBar>
#include <QRegularExpression>
#include <array>

#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"

void ShowDateColumns(FlexGrid* grid, const QString& heading, const QString& format) {
  grid->setDateFormat(format);
  for (int c = 0; c < grid->cols(); ++c) {
    if (grid->textMatrix(0, c).compare(heading, Qt::CaseInsensitive) != 0) continue;
    for (int r = 1; r < grid->rows(); ++r) {
      const QVariant v = grid->value(r, c);
      if (v.typeId() == QMetaType::QDate) continue;
      const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                          : QDate::fromString(v.toString().left(10), Qt::ISODate);
      if (d.isValid()) grid->setValue(r, c, d);
    }
  }
}

QString FlexGet(const FlexGrid* grid, int row) { return grid->rowTexts(row).join(QLatin1Char('\t')); }

QString ParseLine(const QString& text, const QString& delimiter, int n) {
  if (n < 1) return QString();
  if (delimiter.isEmpty()) return n == 1 ? text : QString();
  const QStringList fields = text.split(delimiter);
  return n <= fields.size() ? fields[n - 1] : QString();
}

namespace {

enum class Align { General, Left, Centre, Right };

// A column's alignment is that of its first record's cell.
Align columnAlign(const FlexGrid* grid, int col) {
  if (grid->fixedRows() >= grid->rows()) return Align::General;
  const int h = grid->cellAlignment(grid->fixedRows(), col) & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignHCenter) return Align::Centre;
  if (h & (Qt::AlignRight | Qt::AlignTrailing)) return Align::Right;
  if (h & (Qt::AlignLeft | Qt::AlignLeading)) return Align::Left;
  return Align::General;
}

uint8_t lxwAlign(Align a) {
  switch (a) {
    case Align::Left: return LXW_ALIGN_LEFT;
    case Align::Centre: return LXW_ALIGN_CENTER;
    case Align::Right: return LXW_ALIGN_RIGHT;
    case Align::General: break;
  }
  return LXW_ALIGN_NONE;
}

// A cell goes in as a number only when Excel would show that number exactly
// as the grid does; "03001234567", "35202-1234567-1" or "1,500" stay text.
bool plainNumber(const QString& s, double* value) {
  static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]{0,9})(\\.[0-9]{1,6})?$"));
  if (!re.match(s).hasMatch()) return false;
  *value = s.toDouble();
  return true;
}

// A cell that holds a figure (a floating value, as fetched or as a column of
// figures keeps it) goes in as that figure, to its 15 certain digits: the
// stored amount, whatever the grid shows of it. The decimals it is shown
// with are those of the grid's text, so the sheet reads as the grid does.
bool heldFigure(const QVariant& value, const QString& text, double* figure, int* decimals) {
  if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float) return false;
  static const QRegularExpression shown(QStringLiteral("^-?[0-9]+(?:\\.([0-9]+))?$"));
  const QRegularExpressionMatch m = shown.match(text);
  if (!m.hasMatch()) return false;
  *figure = CleanFigure(value.toDouble());
  *decimals = int(m.capturedLength(1));
  return true;
}

QString freePath(const FlexGrid* grid) {
  QString base = grid->objectName();
  base.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")));
  if (base.isEmpty()) base = QStringLiteral("Export");
  base = paths::documentsDir() + base + QLatin1Char('_') +
         Clock::now().toString(QStringLiteral("yyyyMMdd_hhmmss"));
  QString path = base + QStringLiteral(".xlsx");
  for (int i = 2; QFile::exists(path); ++i) path = base + QStringLiteral("_%1.xlsx").arg(i);
  return path;
}

// Excel's width unit is about one character of the default font.
double fittedWidth(const FlexGrid* grid, int col) {
  int chars = 0;
  for (int r = 0; r < grid->rows(); ++r) chars = std::max(chars, int(grid->textMatrix(r, col).size()));
  return std::min(chars + 2, 80);
}

constexpr int kMaxCellText = 32767;  // Excel's limit for one cell

void hide(QProgressBar* p) {
  if (p) p->setVisible(false);
}

}  // namespace

void FlexExcel(FlexGrid* grid, QProgressBar* progress) {
  const int rows = grid->rows();
  const int cols = grid->cols();
  const int records = rows - 1;
  if (progress) {
    progress->setMaximum(std::max(records * cols, 1));
    progress->setValue(0);
    progress->setVisible(true);
  }
  if (records < 1 || cols < 1) {
    ui::MsgBox(QStringLiteral("Zero records to export"), ui::Critical);
    hide(progress);
    return;
  }

  const QString path = freePath(grid);
  const QByteArray nativePath = QFile::encodeName(path);
  lxw_error err = LXW_NO_ERROR;
  lxw_workbook* wb = workbook_new(nativePath.constData());
  lxw_worksheet* ws = wb ? workbook_add_worksheet(wb, nullptr) : nullptr;
  if (!ws) err = LXW_ERROR_MEMORY_MALLOC_FAILED;
  if (ws) {
    // One heading and one data format per alignment, each with a thin border.
    std::array<lxw_format*, 4> head{}, body{}, date{};
    // Figures by alignment and decimals ("0", "0.00"), made as first needed.
    QHash<int, lxw_format*> figure;
    const auto figureFormat = [&](int a, int decimals) {
      lxw_format*& f = figure[a * 64 + decimals];
      if (!f) {
        f = workbook_add_format(wb);
        format_set_border(f, LXW_BORDER_THIN);
        format_set_align(f, lxwAlign(Align(a)));
        const QByteArray code = decimals > 0 ? "0." + QByteArray(decimals, '0') : QByteArray("0");
        format_set_num_format(f, code.constData());
      }
      return f;
    };
    // Dates as the grid shows them: the same pattern in the workbook's terms.
    const QByteArray dateCode = grid->dateFormat().toLower().toUtf8();
    for (int a = 0; a < 4; ++a) {
      date[a] = workbook_add_format(wb);
      format_set_border(date[a], LXW_BORDER_THIN);
      format_set_align(date[a], lxwAlign(Align(a)));
      if (!dateCode.isEmpty()) format_set_num_format(date[a], dateCode.constData());
      head[a] = workbook_add_format(wb);
      format_set_bold(head[a]);
      format_set_border(head[a], LXW_BORDER_THIN);
      format_set_align(head[a], lxwAlign(Align(a)));
      body[a] = workbook_add_format(wb);
      format_set_border(body[a], LXW_BORDER_THIN);
      format_set_align(body[a], lxwAlign(Align(a)));
    }
    for (int c = 0; c < cols && err == LXW_NO_ERROR; ++c) {
      const int a = int(columnAlign(grid, c));
      worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), fittedWidth(grid, c), nullptr);
      // Each cell is written on its own, so a Tab inside one stays there.
      for (int r = 0; r < rows && err == LXW_NO_ERROR; ++r) {
        const QString text = grid->textMatrix(r, c).left(kMaxCellText);
        double number = 0;
        int decimals = 0;
        const QVariant value = r > 0 ? grid->value(r, c) : QVariant();
        if (heldFigure(value, text, &number, &decimals)) {
          err = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), number, figureFormat(a, std::min(decimals, 30)));
        } else if (value.typeId() == QMetaType::QDate && value.toDate().isValid() && !grid->dateFormat().isEmpty()) {
          // dates as date cells where the grid shows them as dates
          const QDate d = value.toDate();
          lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
          err = worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &when, date[a]);
        } else if (r > 0 && plainNumber(text, &number))
          err = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), number, body[a]);
        else
          err = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(),
                                       r == 0 ? head[a] : body[a]);
        if (r > 0 && progress) progress->setValue(progress->value() + 1);
      }
    }
  }
  if (wb) {
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR) err = closed;
  }
  hide(progress);
  if (err != LXW_NO_ERROR) {
    QFile::remove(path);
    ui::MsgBox(QString::fromUtf8(lxw_strerror(err)), ui::Critical, QString::number(int(err)));
    return;
  }
  if (!ui::OpenWithDesktop(path))
    ui::MsgBox(QStringLiteral("The list was saved as ") + path +
                   QStringLiteral(" but no program could open it."),
               ui::Information, QStringLiteral("Export to Excel"));
}
