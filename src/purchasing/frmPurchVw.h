#pragma once
#include "purchasing/PurchaseView.h"

// The view of purchase cards of the detailed layout: builty, bill number
// and transport in the header; the lines with retail price and company
// discount; Edit opens the card in frmPurch.
class frmPurchVw : public PurchaseView {
  Q_OBJECT
 public:
  explicit frmPurchVw(QWidget* parent = nullptr);
  ~frmPurchVw() override;
  static frmPurchVw* current();

 protected:
  void firstTick() override;
};
