/*
 * Shows the units one company sold, had returned and sold net per item category, for a year and
 * its ticked months, as a bar chart, a grid and a printed report. A redraw runs one way: the ticks
 * become month labels, the labels become a query, its rows go through this computer's scratch rows
 * in General, and chart and grid are both drawn from those. BuildMonthFilter must run before
 * FiguresQuery, which reads the labels it left behind. Swapping rows and columns redraws from the
 * figures in memory, while the report runs the query afresh.
 */
#include "reports/sale/frmModSale.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QValueAxis>
#include <algorithm>
#include <array>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "documents/ScratchRows.h"
#include "platform/clock.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/sale/SaleReportLayouts.h"
#include "platform/ui/BusyPointer.h"

namespace {

// Indexed like kMeasures, so a colour stays with its measure.
const QColor kSeriesColours[3] = {QColor(153, 31, 121), QColor(255, 245, 0), QColor(132, 195, 28)};
const char* const kMeasures[3] = {"Sale", "SReturn", "NetSale"};

// The month (1-12) of a month name as the month list shows it; 0 when none.
int monthNumber(const QString& name) {
  // The C locale keeps the match to English month names whatever the computer's language: "march "
  // gives 3, "Mar" gives 0.
  for (int m = 1; m <= 12; ++m)
    if (QLocale::c().monthName(m).compare(name.trimmed(), Qt::CaseInsensitive) == 0) return m;
  return 0;
}

}  // namespace

frmModSale::frmModSale(QWidget* parent) : ReportWindow(kName, QStringLiteral("Mod of sale"), parent) {
  auto* page = new ReportTab(QStringLiteral("Mod of sale"));
  addTab(page);
  Combo1 = named::widget<QComboBox>(page, "Combo1");
  Combo1->setMinimumWidth(260);
  Combo2 = named::widget<QComboBox>(page, "Combo2");
  Combo2->setEditable(true);  // shows the current year even before it has sales
  // An editable combo box holds a line edit of its own, and keys can reach either of the two, so
  // both are filtered.
  Combo2->installEventFilter(this);
  Combo2->lineEdit()->installEventFilter(this);
  List1 = named::widget<QListWidget>(page, "List1");
  List1->setFlow(QListView::TopToBottom);
  List1->setWrapping(true);
  List1->setResizeMode(QListView::Adjust);
  List1->setMaximumHeight(110);
  QPushButton* show = named::button(page, "Command1", "Show ");
  MSChart1 = named::widget<QChartView>(page, "MSChart1");
  MSChart1->setChart(new QChart);
  MSChart1->setRenderHint(QPainter::Antialiasing);
  MSChart1->setMinimumHeight(300);
  MSHG = named::widget<FlexGrid>(page, "MSHG");
  MSHG->setMaximumWidth(260);
  Picture1 = named::label(page, "Picture1", QString());
  // Never shown: the label only holds the chart's picture that Reports makes.
  Picture1->hide();
  QPushButton* reports = named::button(page, "LaVolpeButton10", "Reports");
  QPushButton* swap = named::button(page, "LaVolpeButton2", "Rows <> Columns");
  QPushButton* close = named::button(page, "LaVolpeButton1", "Close");

  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel(QStringLiteral("Company:"), page), 0, 0);
  g->addWidget(Combo1, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Year:"), page), 0, 2);
  g->addWidget(Combo2, 0, 3);
  g->addWidget(show, 0, 4);
  g->addWidget(new QLabel(QStringLiteral("Month:"), page), 1, 0, Qt::AlignTop);
  g->addWidget(List1, 1, 1, 1, 4);
  g->addWidget(MSChart1, 2, 0, 1, 5);
  g->addWidget(MSHG, 2, 5);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {reports, swap, close}) buttons->addWidget(b);
  buttons->addStretch(1);
  g->addLayout(buttons, 3, 0, 1, 6);
  g->setRowStretch(2, 1);
  g->setColumnStretch(1, 1);

  connect(show, &QPushButton::clicked, this, [this] { ShowModChart(); });
  connect(swap, &QPushButton::clicked, this, [this] { SwapRowsColumns(); });
  connect(reports, &QPushButton::clicked, this, [this] { ReportWindow::Run([this] { Reports(); }); });
  connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  // While filling_ is set, adding the items and choosing the first selection would otherwise each
  // start a redraw.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) ShowModChart();
  });
  // The months are filled before the redraw because the redraw takes its period from their ticks.
  connect(Combo2, &QComboBox::currentTextChanged, this, [this] {
    if (filling_) return;
    FillMonths();
    ShowModChart();
  });

  // Loading
  filling_ = true;
  // Both lists share one try: if the companies can't be read, the years aren't read either, and
  // the window still opens with what it has.
  try {
    db::Statement r({"SELECT ID, Name FROM Company ORDER BY ID"});
    while (r.next())
      Combo1->addItem(r.value(1).toString().trimmed() + QStringLiteral("      ") + r.value(0).toString().trimmed(),
                      r.value(0).toLongLong());
    db::Statement y({"SELECT DISTINCT Yr FROM QModSaleMonth ORDER BY Yr"});
    while (y.next()) Combo2->addItem(y.value(0).toString());
  } catch (const db::Error&) {
  }
  // The third company as the window always chose; the first when there are
  // fewer.
  Combo1->setCurrentIndex(Combo1->count() >= 3 ? 2 : Combo1->count() ? 0 : -1);
  // Set while filling_ still holds, so the months and the chart are loaded once, by the calls
  // below, and not by this change too.
  Combo2->setEditText(QString::number(Clock::today().year()));
  filling_ = false;
  FillMonths();
  ShowModChart();
  resize(1000, 640);
}

bool frmModSale::eventFilter(QObject* watched, QEvent* event) {
  // Typing into the year box changes nothing: a year is chosen from its
  // list, with the arrow keys or the list opened.
  if ((watched == Combo2 || watched == Combo2->lineEdit()) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    // Returning false lets the key go on to the box; returning true swallows it, which is how
    // letters, digits and Delete are kept out.
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_F4:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        return false;
      default:
        return true;
    }
  }
  return ReportWindow::eventFilter(watched, event);
}

// Lists the months of the chosen year, all ticked. A year without sales leaves the list empty, and
// the figures then cover the whole year.
void frmModSale::FillMonths() {
  List1->clear();
  try {
    db::Statement r({"SELECT MNT FROM QModSaleMonth WHERE Yr = ? ORDER BY CDate", {Combo2->currentText().trimmed()}});
    while (r.next()) {
      // Passing List1 to the constructor adds the item to the list, which also owns it; clear()
      // above deletes the items of the year before.
      auto* item = new QListWidgetItem(r.value(0).toString(), List1);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    }
  } catch (const db::Error&) {
  }
  if (List1->count()) List1->setCurrentRow(0);
}

// Turns the ticks into the labels the query reads and the text the report prints. With January and
// March ticked for 2024, months_ holds "January-2024" and "March-2024", and monthText_ is ",
// January, March". A tick alone redraws nothing, so this runs anew for each chart and report.
void frmModSale::BuildMonthFilter() {
  months_.clear();
  monthText_.clear();
  const QString year = Combo2->currentText().trimmed();
  for (int i = 0; i < List1->count(); ++i) {
    List1->setCurrentRow(i);
    QListWidgetItem* item = List1->item(i);
    if (item->checkState() != Qt::Checked) continue;
    months_ << item->text() + "-" + year;
    monthText_ += ", " + item->text();
  }
}

// Reads months_ as BuildMonthFilter last left it, but the year and company straight from the
// boxes. No labels means no month condition, so the whole year counts.
db::Query frmModSale::FiguresQuery() const {
  // The lines of the sale and return views, read by the year's dates (and
  // each ticked month's) which the date index serves, and summed per
  // category in each half before the two are added: the figures of the
  // month labels, without walking every line of the company's items.
  const int year = Combo2->currentText().trimmed().toInt();
  QString period = QStringLiteral("h.Dat >= ? AND h.Dat <= ?");
  QVariantList dates{QDate(year, 1, 1), QDate(year, 12, 31)};
  if (!months_.isEmpty()) {
    QStringList parts;
    for (const QString& label : months_) {
      // Cuts the year off at the last dash: "January-2024" gives "January", month 1.
      const int m = monthNumber(label.left(label.lastIndexOf('-')));
      if (!m) continue;
      parts << QStringLiteral("(h.Dat >= ? AND h.Dat <= ?)");
      // The last day is the day before the next month's first, which takes care of month lengths
      // and leap years: for February 2024, March 1 less a day is February 29.
      dates << QDate(year, m, 1) << QDate(year, m, 1).addMonths(1).addDays(-1);
    }
    // If no label names a known month, "1 = 0" selects nothing; empty brackets would be a syntax
    // error.
    period += " AND (" + (parts.isEmpty() ? QStringLiteral("1 = 0") : parts.join(" OR ")) + ")";
  }
  const qint64 company = Combo1->currentData().toLongLong();
  // As the views join them: the company, customer, area and representative
  // of a line must exist. The headers of the period come first (CROSS JOIN
  // keeps that order where the planner would start from the company's items
  // and walk all their lines; a planner that reorders joins still may).
  const auto half = [&](const char* head, const char* lines, const char* sums) {
    // The company's placeholder stands before those of the period, the order in which the
    // arguments are bound below.
    return QString("SELECT st.CTID, %3 FROM %1 h CROSS JOIN Customer cu CROSS JOIN Area a CROSS JOIN SRep r "
                   "CROSS JOIN %2 l CROSS JOIN Stock st CROSS JOIN Company co WHERE cu.CID = h.CID "
                   "AND a.AID = cu.AID AND r.SRID = h.SRID AND l.Invno = h.InvNo AND st.Code = l.Code "
                   "AND co.ID = st.cmp AND st.cmp = ? AND %4 GROUP BY st.CTID")
        .arg(head, lines, sums, period);
  };
  // Both halves carry the same placeholders, so the values are bound twice. With two months ticked
  // a half takes 1 company, 2 year dates and 4 month dates: 7 values, 14 in all.
  QVariantList args;
  for (int i = 0; i < 2; ++i) {
    args << company;
    args += dates;
  }
  // Returns come in negated, so adding the halves gives the net. Sales of 100 units and returns of
  // 8 give S = 100 and R = -8: Sale 100, SReturn 8, NetSale 92. Bonus units count on both sides.
  return db::Query::trusted(
      "SELECT Category.CName, SUM(x.S) AS Sale, ABS(SUM(x.R)) AS SReturn, SUM(x.S) + SUM(x.R) AS NetSale FROM (" +
          half("InvM", "Invoice", "SUM(l.Qty + l.Bon) AS S, 0 AS R") + " UNION ALL " +
          half("InvR", "InvoiceR", "0 AS S, -SUM(l.Qty + l.Bon) AS R") +
          ") x INNER JOIN Category ON x.CTID = Category.CTID GROUP BY Category.CTID, Category.CName "
          "ORDER BY Category.CTID",
      args);
}

void frmModSale::ShowModChart() {
  ui::BusyPointer busy;
  BuildMonthFilter();
  // Every step goes on after a failure, as the redraw always has.
  documents::ScratchRows rows("General", "SNO, Des, A1, B1, C1");
  // Row 0 is a filler that the grid's "SNO > 0" leaves out; the categories are numbered from 1.
  rows.add({0, QStringLiteral("AAA"), 0.0, 0.0, 0.0});
  try {
    db::Statement r(FiguresQuery());
    int n = 0;
    while (r.next())
      rows.add({++n, r.value(0).toString(), ValNum(r.value(1)), ValNum(r.value(2)), ValNum(r.value(3))});
  } catch (const db::Error&) {
  }
  try {
    rows.replace();
  } catch (const db::Error&) {
  }
  // Emptied before reading, so a failed read can't leave the last choice's figures on the chart.
  // The two lists are filled together: names_[i] belongs to figures_[i].
  names_.clear();
  figures_.clear();
  try {
    db::Statement r(rows.select("Des, A1, B1, C1", "SNO"));
    while (r.next()) {
      names_ << r.value(0).toString();
      figures_.push_back({ValNum(r.value(1)), ValNum(r.value(2)), ValNum(r.value(3))});
    }
  } catch (const db::Error&) {
  }
  DrawChart();
  FillGrid({"SELECT Des AS CName, A1 AS Sale, B1 AS SReturn, C1 AS NetSale FROM General "
            "WHERE CompN = ? AND SNO > 0 ORDER BY SNO",
            {App().LocalPCName}},
           MSHG);
  const int widths[] = {0, 1000, 600, 600, 500};
  for (int c = 0; c < 5 && c < MSHG->cols(); ++c) MSHG->setColWidth(c, widths[c]);
}

// Lays the same figures out either way. For categories X (100, 8, 92) and Y (50, 0, 50) the usual
// layout has the series Sale {100, 50}, SReturn {8, 0} and NetSale {92, 50}; the swapped one has X
// {100, 8, 92} and Y {50, 0, 50}.
frmModSale::ChartData frmModSale::chartData() const {
  ChartData d;
  QStringList measures;
  for (const char* m : kMeasures) measures << QString::fromLatin1(m);
  if (!byColumns_) {
    d.groups = names_;
    d.series = measures;
    // Three series exist even without any category, matching the three names in d.series.
    d.values.assign(3, {});
    for (const auto& f : figures_)
      for (int s = 0; s < 3; ++s) d.values[size_t(s)].push_back(f[size_t(s)]);
  } else {
    d.groups = measures;
    d.series = names_;
    for (const auto& f : figures_) d.values.push_back({f[0], f[1], f[2]});
  }
  return d;
}

void frmModSale::DrawChart() {
  const ChartData d = chartData();
  auto* chart = new QChart;
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignRight);
  auto* series = new QBarSeries;
  // Starting both at zero keeps the zero line within the axis even when all bars lie on one side
  // of it.
  double top = 0, bottom = 0;
  for (size_t s = 0; s < d.values.size(); ++s) {
    auto* set = new QBarSet(d.series.value(int(s)));
    for (double v : d.values[s]) {
      *set << v;
      top = std::max(top, v);
      bottom = std::min(bottom, v);
    }
    // Only the three measures have fixed colours; swapped, there is a series per category, and the
    // chart picks the colours itself.
    if (!byColumns_ && s < 3) set->setColor(kSeriesColours[s]);
    series->append(set);
  }
  chart->addSeries(series);
  auto* x = new QBarCategoryAxis;
  x->append(d.groups);
  chart->addAxis(x, Qt::AlignBottom);
  series->attachAxis(x);
  auto* y = new QValueAxis;
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(y);
  // Down to the lowest net (a category only returned shows its bar below
  // zero); a chart of zeros keeps a scale.
  y->setRange(bottom, top > bottom ? top : bottom + 1);
  y->applyNiceNumbers();
  // The view takes over the new chart but gives up the old one, which must be deleted here or each
  // redraw would leak a chart.
  QChart* old = MSChart1->chart();
  MSChart1->setChart(chart);
  delete old;
}

void frmModSale::SwapRowsColumns() {
  byColumns_ = !byColumns_;
  DrawChart();
}

void frmModSale::Reports() {
  // The ticks may have changed since the last redraw, and both the query and the "Months" caption
  // depend on them.
  BuildMonthFilter();
  // The chart's picture, kept in memory: on the clipboard and in the report.
  const QImage picture = MSChart1->grab().toImage();
  Picture1->setPixmap(QPixmap::fromImage(picture));
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setImage(picture);
  report::Layout r = rptSaleMod();
  const QString item = Combo1->currentText();
  const QString id = Combo1->currentData().toString();
  // The combo shows the name, spaces and the id; the id is cut off the end, so "Alpha      12"
  // with id 12 prints as "Alpha".
  const QString name = item.endsWith(id) ? item.left(item.size() - id.size()).trimmed() : item.trimmed();
  r.setCaption("Label1", "Company : " + name + ",   Year : " + Combo2->currentText());
  // mid(1) drops the leading comma of monthText_.
  r.setCaption("Label2", months_.isEmpty() ? QStringLiteral("Months : All") : "Months : " + monthText_.mid(1));
  r.control("Image1").picture = picture;
  // The layout is moved away here, so captions and picture must be set before this call.
  ShowReport(std::move(r), FiguresQuery());
}
