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

 private:
  FlexGrid* GRD;
  QProgressBar* PG;
  QPushButton *Command1, *Command2;
};
