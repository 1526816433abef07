#pragma once
#include "documents/ui/DocumentViewWindow.h"

class FlexGrid;
class QPushButton;

// "Sale Return View": saved sale returns one at a time by number, with the
// customer, salesman and representative, the lines and the totals with the
// advance tax. Up shows the previous return and Down the next, stopping at a
// missing number; F6 prints it on rptInvR1, F9 opens it in frmInvR. It
// writes nothing.
class frmInvRView : public DocumentViewWindow {
  Q_OBJECT
 public:
  explicit frmInvRView(QWidget* parent = nullptr);
  ~frmInvRView() override;
  static frmInvRView* current();

 protected:
  void readHeader(qint64 n) override;
  bool storedNumber(qint64 n) override;
  void printDocument(qint64 no) override;
  void exportDocument() override;

 private:
  QLineEdit *Text6, *Text9, *Text10, *Text11, *Text12;
  QPushButton* Command5 = nullptr;  // "&Clear"
  FlexGrid* MSRv = nullptr;         // the hidden grid the export fills
};
