#pragma once
#include <QByteArray>
#include <QDate>

#include "documents/ui/ReportWindow.h"

class FlexGrid;
class QDateEdit;
class QLabel;
class QRadioButton;

// "Saily Sale": for one date the customers who bought with their net
// ("Invoice Rec"), or the customers owing above 5 who did not ("Prev
// Balance"). P in the grid prints the chosen customer's sum-up of the day
// or the open-balance list on the dot-matrix printer at LPT1.
class frmDSaleInv : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "frmDSaleInv";
  explicit frmDSaleInv(QWidget* parent = nullptr);

  void ShowInvoices();  // list A
  void ShowBalances();  // list B
  void Print();         // P: the sum-up or the open-balance list

  // The printed texts, LPT1's bytes; empty when there is nothing to print.
  static QByteArray SumUpText(qint64 cid, const QDate& date);
  static QByteArray OpenBalanceText(const QDate& date);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();

  QRadioButton *Option1, *Option2;
  QDateEdit* DT;
  FlexGrid* MSH;
  QLabel* Label3;
};
