#pragma once
#include "masters/TransferWindow.h"

// Stock that leaves otherwise than by sale or return: issues, leakage, breakage, short expiry, samples.
class frmTransOut : public TransferWindow {
  Q_OBJECT
 public:
  explicit frmTransOut(QWidget* parent = nullptr);
  ~frmTransOut() override;
  // The open window, if any.
  static frmTransOut* current();
};
