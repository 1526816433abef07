#pragma once
#include <QStringList>
#include <array>
#include <vector>

#include "documents/ui/ReportWindow.h"
#include "platform/db/sql.h"

class FlexGrid;
class QChartView;
class QComboBox;
class QLabel;
class QListWidget;

// "Mod of sale": units of each item category sold, returned and sold net
// by one company in the ticked months of a year, as a bar chart, a grid and
// the printed report with the chart's picture.
class frmModSale : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "frmModSale";
  explicit frmModSale(QWidget* parent = nullptr);

  void FillMonths();
  void BuildMonthFilter();
  // The figures of the chosen company, year and months: CName, Sale,
  // SReturn, NetSale per category, by category id.
  db::Query FiguresQuery() const;
  void ShowModChart();
  void SwapRowsColumns();
  void Reports();

  // What the chart shows: group labels and, per series, its name and values.
  struct ChartData {
    QStringList groups;
    QStringList series;
    std::vector<std::vector<double>> values;  // [series][group]
  };
  ChartData chartData() const;
  QChartView* chart() const { return MSChart1; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DrawChart();

  QComboBox *Combo1, *Combo2;
  QListWidget* List1;
  QChartView* MSChart1;
  FlexGrid* MSHG;
  QLabel* Picture1;
  // Month labels ("January-2024") ticked, and ", January, ..." for the report.
  QStringList months_;
  QString monthText_;
  // This computer's scratch rows as last drawn: Des, A1, B1, C1.
  QStringList names_;
  std::vector<std::array<double, 3>> figures_;
  bool byColumns_ = false;
  bool filling_ = false;
};
