#pragma once
#include <QWidget>

#include "accounts/CashBook.h"

class FlexGrid;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TitleBand;

// The cash book "Cash Transactions": the one opening capital and the
// adjustments (tab "&Adjustment"), and the movements of today, this month
// or a period with their summary by source (tab "&Details"), printed as
// rptCashTransaction.
class frmCashTr : public QWidget {
  Q_OBJECT
 public:
  explicit frmCashTr(QWidget* parent = nullptr);
  static frmCashTr* current();

  cashbook::Period period() const;
  void ShowList();           // the list of the chosen period
  void ShowSummary();        // "Show Summary": by the chosen option
  void Refresh();            // end points, summary and list of From..To
  void CGRDFill();           // the adjustments grid
  void SaveCapital();        // "Save" of "Opening Capital"
  void SaveAdjustment();     // "Save" of "Adjustments"
  void PrintReport();

 private:
  void build();
  void optionChosen();
  void showFigures(const cashbook::Range& r);

  TitleBand* band_ = nullptr;
  QTabWidget *SST = nullptr, *SST2 = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command8 = nullptr, *Command9 = nullptr;
  QPushButton *cmdSummary = nullptr, *cmdList = nullptr, *cmdPrint = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QDateEdit *DTP1 = nullptr, *DtP2 = nullptr;
  FlexGrid *CGRD = nullptr, *MSF = nullptr;
  // "End Points", "Cash In" and "Cash Out" values, in the order shown.
  QLabel *lbOpening = nullptr, *lbClosing = nullptr;
  QList<QLabel*> inValues_, outValues_;
  QLabel *lbCashIn = nullptr, *lbCashOut = nullptr;
  // The key of the adjustment being typed (indoubt::EntryKey), emptied
  // when it is stored.
  QString adjustmentKey_;
};
