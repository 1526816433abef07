#pragma once
#include <QWidget>

class FlexGrid;
class QComboBox;
class QPushButton;
class TitleBand;

// "Salary Generations": the month proposed in Combo1, its salaries
// generated from the structures, the month closed, the created months MSM
// (newest first) and the month's salary sheet.
class frmGenerate : public QWidget {
  Q_OBJECT
 public:
  explicit frmGenerate(QWidget* parent = nullptr);
  static frmGenerate* current();

  // The proposal and the months grid, as on opening.
  void Open();
  // "Generate Salary": false when nothing was generated.
  bool Generate();
  // "Close this Month", after its question.
  void CloseMonth();
  // "Print Salary Report" of the grid's current month.
  void PrintReport();

 private:
  void build();
  void fillMonths();

  TitleBand* band_ = nullptr;
  QComboBox* Combo1 = nullptr;
  FlexGrid* MSM = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
};
