#pragma once
#include <QWidget>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

// The re-print run of saved sale invoices, callable without the window.
// Throw db::Error.
namespace sales {

struct InvoiceRange {
  qint64 from = 0, to = 0;
};
// Today's invoices: the lowest and highest number dated today, or the next
// invoice number for both when there is none.
InvoiceRange TodaysInvoices();
// The numbers of the invoices of the area's customers between from and to
// (inclusive), ascending.
std::vector<qint64> AreaInvoices(qint64 aid, qint64 from, qint64 to);
// Hands each number in turn to the sale invoice's print entry ("INV", the
// number, saved, 2, mode 0, flag False) with "Print Invoice Directly
// without view on the screen" ticked, and puts that option back as it was
// afterwards, also when a print throws (the error goes on to the caller).
void PrintRun(const std::vector<qint64>& numbers);

}  // namespace sales

// "Continuous Invoice Printing": a fixed dialog over the invoice view that
// prints a range of saved invoices, all of them or those of one area's
// customers.
class frmContInv : public QWidget {
  Q_OBJECT
 public:
  explicit frmContInv(QWidget* parent = nullptr);

  // Load: the areas listed, the range set to today's invoices.
  void ClearAll();
  // "Start Printing".
  void StartPrinting();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* Combo1;
  QLineEdit *Text1, *Text2;
  QPushButton *Command1, *Command2;
};
