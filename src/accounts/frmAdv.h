#pragma once
#include <QWidget>

class DataGrid;
class FlexGrid;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;
class TitleBand;

// "Advance Payments": an employee found by id or name, his advance ledger
// MSG, a new advance added to his balance, the printed ledger.
class frmAdv : public QWidget {
  Q_OBJECT
 public:
  explicit frmAdv(QWidget* parent = nullptr);
  static frmAdv* current();

  // Enter in the id box or the magnifier: one employee is taken, several
  // are offered in the search frame, none leaves the window as it is.
  void FindEmployee();
  // The employee's ledger rows into MSG.
  void ShowAdvances();
  // "Save": the new advance after the question; false when nothing was
  // written.
  bool Save();
  void ClearAll();
  void Report();

  qint64 employee() const { return eid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void take(qint64 eid);
  void showTotal();
  void closeSearch();

  TitleBand* band_ = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
  QToolButton* Image3 = nullptr;
  FlexGrid* MSG = nullptr;
  QFrame* Frame2 = nullptr;
  DataGrid* DG = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
  qint64 eid_ = 0;  // the employee found, 0 for none
  double balance_ = 0;
  // The key of the advance being typed (indoubt::EntryKey), emptied when it
  // is stored or another employee taken: a press of Save after a cut finds
  // what an earlier one stored instead of lending it again.
  QString key_;
};
