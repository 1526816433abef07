#pragma once
#include "purchasing/PurchaseView.h"

// The view of purchase cards of the short layout: builty and bill number in
// the header; prices and nets as six-character figures; Edit opens the card
// in frmPurchShort.
class frmPurchVwSh : public PurchaseView {
  Q_OBJECT
 public:
  explicit frmPurchVwSh(QWidget* parent = nullptr);
  ~frmPurchVwSh() override;
  static frmPurchVwSh* current();

 protected:
  void beforeHeader(qint64 n) override;
};
