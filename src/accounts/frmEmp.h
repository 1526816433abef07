#pragma once
#include <QByteArray>
#include <QWidget>

#include "accounts/Staff.h"

class FlexGrid;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TitleBand;

// The staff register "Employee ID:": the employee list DG with its search,
// the employee's fields and picture, Save, Clear, the printed list, the pay
// slip and the way to the salary structure.
class frmEmp : public QWidget {
  Q_OBJECT
 public:
  explicit frmEmp(QWidget* parent = nullptr);
  static frmEmp* current();

  // The list under the search text and "Show Active only".
  void RefreshEmpList();
  // Enter in the id box: the employee of that id, or cleared fields.
  void LoadEmployee();
  // The employee of a list row, with his picture.
  void ChooseRow(int row);
  // "&Save": checked, then written; false when refused or failed.
  bool Save();
  // "&Clear": empty boxes, the next id proposed.
  void ClearAll();
  void BrowsePicture();
  void ReportList();
  void PaySlip();
  void SalarySection();

  // True while the id box holds a proposal no employee has yet.
  bool isNewEmployee() const { return isNew_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  staff::Employee fields() const;
  void showEmployee(const staff::Employee& e);
  void clearFields();
  void enableSave();
  // The box of a field named by CheckEmpFields.
  QWidget* fieldBox(const QString& field) const;

  TitleBand* band_ = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
            *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr;
  QPlainTextEdit* Text10 = nullptr;
  QCheckBox *Check1 = nullptr, *Check2 = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr;
  QDateEdit *DoB = nullptr, *DOA = nullptr;
  FlexGrid* DG = nullptr;
  QLabel* Pic1 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr,
              *Command9 = nullptr;
  bool isNew_ = true;
  // The key of the new employee shown (indoubt::EntryKey), emptied when he
  // is stored or the window cleared: a press of Save after a cut finds what
  // an earlier one stored instead of adding him again.
  QString key_;
  bool refreshing_ = false;
  QByteArray pendingPicture_;  // browsed before the employee's first save
};
