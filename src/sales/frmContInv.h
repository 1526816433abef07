#pragma once
#include <QWidget>
#include <optional>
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
// The saved invoice numbers between from and to (inclusive), ascending,
// only those of the area's customers when an area is given. They are read a
// page at a time, so a range far wider than the stored invoices costs no more
// than the invoices in it: the walk ends after the last number that exists.
class InvoiceNumbers {
 public:
  InvoiceNumbers(qint64 from, qint64 to, std::optional<qint64> area = std::nullopt);
  // The next number, or nothing once the range has no more invoices.
  std::optional<qint64> next();
  // True when the range holds no invoice at all (reads the first page).
  bool empty();

 private:
  void readPage();
  qint64 after_, to_;
  std::optional<qint64> area_;
  std::vector<qint64> page_;
  std::size_t at_ = 0;
  bool last_ = false;  // the page read was the last one
};

// Hands each number in turn to the sale invoice's print entry ("INV", the
// number, saved, 2, mode 0, flag False) with "Print Invoice Directly
// without view on the screen" ticked, and puts that option back as it was
// afterwards, also when a print throws (the error goes on to the caller).
// The first print that fails ends the run: an error is thrown on, and an
// entry that printed nothing for a saved invoice (a port that cannot be
// opened, shown by the entry itself) stops the run without a second box.
// Returns how many invoices were printed.
std::size_t PrintRun(InvoiceNumbers& numbers);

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
