#pragma once
#include <QWidget>

#include "platform/db/sql.h"

class FlexGrid;
class QProgressBar;
class QPushButton;

// The list window ("List"): shows the rows of the query its caller passes
// (listwindow::Show in core/ListWindow.h). Every request with a query lists
// anew, also when the window is open.
class frmGrid : public QWidget {
  Q_OBJECT
 public:
  explicit frmGrid(QWidget* parent = nullptr);

  // Fills GRD with the rows of `query`; a query that fails (or none) leaves
  // the grid empty.
  void ShowList(const db::Query& query);
  FlexGrid* grid() const { return GRD; }

  // The month list shown turned into the month-wise summary and this
  // computer's rows of it (MonthWiseSummary). A failure is shown under
  // "Error" and gives false; no row is changed then.
  Q_INVOKABLE bool YearRep();

 private:
  FlexGrid* GRD;
  QProgressBar* PG;
  QPushButton *Command1, *Command2;
};
