#pragma once
#include "sales/SaleDraftWindow.h"

class QDateEdit;

// "Dummy Invoice": an invoice that moves neither stock nor money (InvDM,
// InvoiceDM), printed like an invoice. Beside the customer order it takes
// its number as typed (a new one refused when the number is stored), its
// date from the picker DTP, the item's batch, and checks the stock, the
// item and the double of a line as a sale does.
class frmInvDM : public SaleDraftWindow {
  Q_OBJECT
 public:
  explicit frmInvDM(QWidget* parent = nullptr);
  ~frmInvDM() override;
  static frmInvDM* current();

  // Double-click on the date box: the picker, over the box.
  void ShowDatePicker();

 protected:
  QString balanceOf(qint64 cid, const std::optional<QString>& listed) override;
  bool numberAccepted() override;
  void clearHeader() override;
  void takeItem(int row, const QString& code, bool fromSearch) override;
  EnterResult enterOnColumn(int row, int col) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void closeDatePicker();
  QDateEdit* DTP = nullptr;
};
