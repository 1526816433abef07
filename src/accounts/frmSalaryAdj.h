#pragma once
#include <QWidget>

#include "accounts/Payroll.h"

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TitleBand;

// "Salary Adjustment": an employee's month row of the open month looked up
// by id or name, the days and the amount paid set, pay, total and balance
// worked out again, the row saved, and his salary slip printed.
class frmSalaryAdj : public QWidget {
  Q_OBJECT
 public:
  explicit frmSalaryAdj(QWidget* parent = nullptr);
  static frmSalaryAdj* current();

  // Enter in the id box: one month row found loads its employee, several
  // offer the search grid MSS.
  void FindEmployee();
  // The active employee of that id and his month row of the window's month.
  void LoadMonthSalary(qint64 eid);
  // Pay, total, grand total and balance from the boxes.
  void Recalc();
  // Leaving the days box: above 31 is refused with its message and set back.
  void CheckDays();
  // "Save": false when nothing was written.
  bool Save();
  void ClearAll();
  // The previous (-1) or next (+1) active employee of the month's range.
  void Step(int direction);
  void SalarySlip();

  // The employee whose month row is loaded; 0 for none.
  qint64 loadedEmployee() const { return loaded_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void clearBoxes();
  void showBalance();
  void pickFromGrid(bool clearGrid);
  payroll::MonthPay boxes() const;

  TitleBand* band_ = nullptr;
  // Month, id, name, days, basic pay, credits, deductions, total, gross
  // pay, previous balance, grand total, paid, balance, pay scale, contact,
  // designation: Text1..Text21 as the window has always named them.
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
            *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr,
            *Text11 = nullptr, *Text12 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr,
            *Text17 = nullptr, *Text18 = nullptr, *Text19 = nullptr, *Text20 = nullptr, *Text21 = nullptr;
  QLabel* Pic1 = nullptr;
  FlexGrid* MSS = nullptr;
  QToolButton *Command5 = nullptr, *Command6 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
  qint64 loaded_ = 0;
  bool closingGrid_ = false;
};
