#pragma once
#include <QWidget>

#include "platform/db/sql.h"

class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TitleBand;

// "Salary Reporting": the salary sheet over a range of months, for one
// designation or one employee, the employee found by the search box.
class frmSalaryRep : public QWidget {
  Q_OBJECT
 public:
  explicit frmSalaryRep(QWidget* parent = nullptr);
  static frmSalaryRep* current();

  // The report's query and its caption line from the boxes.
  db::Query BuildSalaryRepSql();
  QString caption() const { return caption_; }
  // "Report".
  void Report();
  // Every change of the search box: the matching employees in MSS.
  void Search();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void fromChanged(int index);
  void showEmployeeLabel();
  void closeGrid(bool take);

  TitleBand* band_ = nullptr;
  QComboBox *Combo2 = nullptr, *Combo3 = nullptr, *Combo5 = nullptr;
  QLineEdit *Text1 = nullptr, *Text13 = nullptr;
  QLabel* Label4 = nullptr;
  FlexGrid* MSS = nullptr;
  QRadioButton *Option3 = nullptr, *Option4 = nullptr, *Option5 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr;
  QString caption_;
  bool closingGrid_ = false;
};
