#pragma once
#include "documents/ui/DocumentViewWindow.h"

class QLabel;

// "Purchase Return View": saved purchase returns one at a time by card
// number, with the supplier, the return type, the lines and totals. Up shows
// the previous return and Down the next, stopping at a number without lines;
// F6 prints the return on rptPurchRet, F9 opens it in frmPReturn.
class frmPurchRetVw : public DocumentViewWindow {
  Q_OBJECT
 public:
  explicit frmPurchRetVw(QWidget* parent = nullptr);
  ~frmPurchRetVw() override;
  static frmPurchRetVw* current();

 protected:
  void readHeader(qint64 n) override;
  void printDocument(qint64 no) override;

 private:
  QLabel* Label1_4 = nullptr;  // "Type : " and the return type
};
