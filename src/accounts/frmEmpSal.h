#pragma once
#include <QWidget>

class DataGrid;
class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TitleBand;

// "Employee Salary Adjustment": the employee list DG, the chosen employee's
// salary structure (pay, credits, deductions) with its totals, his advance
// position and ledger, Save, Clear and the structure's pay slip.
class frmEmpSal : public QWidget {
  Q_OBJECT
 public:
  explicit frmEmpSal(QWidget* parent = nullptr);
  static frmEmpSal* current();

  // The list under the search text and "Show Active only".
  void RefreshEmpList();
  // The employee of a list row (only with the save right of the staff).
  void ChooseRow(int row);
  // His structure into the amount boxes; false when he has none.
  bool LoadSalaryStructure(qint64 eid);
  // His advance position and ledger.
  void ShowAdvances(qint64 eid);
  // The monthly total, the deductions and the net payable from the boxes.
  void SetTotals();
  // "Save": false when nothing was written.
  bool Save();
  void ClearAll();
  void PrintPaySlip();

  // The employee shown; 0 for none.
  qint64 employee() const { return eid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();

  TitleBand* band_ = nullptr;
  QLineEdit* Text8 = nullptr;
  QCheckBox* Check2 = nullptr;
  DataGrid* DG = nullptr;
  QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label12 = nullptr,
         *Pic1 = nullptr;
  QTabWidget* SST = nullptr;
  // Pay, advance, over-payment, others, previous credit, other credit,
  // security: Text1..Text7.
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
            *Text6 = nullptr, *Text7 = nullptr;
  QLabel *Label9 = nullptr, *Label11 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
         *Label13 = nullptr, *Label14 = nullptr, *Label16 = nullptr;
  FlexGrid* MSG = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
  qint64 eid_ = 0;
};
