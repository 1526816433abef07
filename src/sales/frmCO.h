#pragma once
#include "sales/SaleDraftWindow.h"

// "Order from Customer": what a customer has ordered, line by line, kept
// (COM, CustomerOrder) until the sale window pulls it into an invoice. The
// customer's balance is walked anew by every lookup.
class frmCO : public SaleDraftWindow {
  Q_OBJECT
 public:
  explicit frmCO(QWidget* parent = nullptr);
  ~frmCO() override;
  static frmCO* current();

 protected:
  QString balanceOf(qint64 cid, const std::optional<QString>& listed) override;
};
