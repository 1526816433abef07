#pragma once
#include <QWidget>

class FlexGrid;
class QProgressBar;
class QPushButton;

// The list window ("List"): shows the rows of the query its caller leaves in
// App().GridSql. Every request lists anew, also when the window is open.
class frmGrid : public QWidget {
  Q_OBJECT
 public:
  explicit frmGrid(QWidget* parent = nullptr);

  // Fills GRD from App().GridSql.
  void ShowList();
  FlexGrid* grid() const { return GRD; }

 private:
  FlexGrid* GRD;
  QProgressBar* PG;
  QPushButton *Command1, *Command2;
};
