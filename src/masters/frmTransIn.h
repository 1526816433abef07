#pragma once
#include "masters/TransferWindow.h"

// Stock that enters otherwise than by purchase or return .
class frmTransIn : public TransferWindow {
  Q_OBJECT
 public:
  explicit frmTransIn(QWidget* parent = nullptr);
  ~frmTransIn() override;
  // The open window, if any.
  static frmTransIn* current();
};
