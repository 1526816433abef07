#pragma once
#include <QWidget>

class DataGrid;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The expense register "Expenses Details": entry and the list from a date,
// the search with its report rptExp, and the head grid DGEx. Buttons follow
// the rights of the employee section.
class frmExp : public QWidget {
  Q_OBJECT
 public:
  explicit frmExp(QWidget* parent = nullptr);
  static frmExp* current();

  void ClearAll();
  void GRD();           // the list from "From Date:" and its total
  void EditRow();       // "&Edit" and a double-click: the current row loaded
  void Save();
  void Delete();
  void ShowList();      // "Show &List"
  void Report();
  void FillBoxes();     // the head and user boxes filled anew

 private:
  void build();
  void bindHeads();

  QTabWidget* SST = nullptr;
  QLineEdit *Text1 = nullptr, *Text5 = nullptr;
  QPlainTextEdit* Text4 = nullptr;
  QDateEdit *DTP = nullptr, *DTS = nullptr, *DT1 = nullptr, *DT2 = nullptr;
  QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
  QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr;
  FlexGrid *AsGrd = nullptr, *MSS = nullptr;
  QLabel *Label3 = nullptr, *Label4 = nullptr;
  DataGrid* DGEx = nullptr;
  bool proposed_ = true;  // the number in SNO. came from Clear
  // The key of the new row shown (indoubt::EntryKey), emptied when it is
  // stored or the window cleared: a press of Save after a cut finds what an
  // earlier one stored instead of adding it again.
  QString key_;
};
