#pragma once
#include <QWidget>

class QPushButton;
class QRadioButton;

// "Stock Summary": the day's snapshot (taken when the window opens), the
// day's movements added to it, shown as a report or a list.
class frmStockSummary : public QWidget {
  Q_OBJECT
 public:
  explicit frmStockSummary(QWidget* parent = nullptr);
  static frmStockSummary* current();

 private:
  void RefreshEntries();
  void Report();
  void ShowInGrid();

  QRadioButton *Option1, *Option2;
  QPushButton *Command4, *Command1, *Command2, *Command3;
};
