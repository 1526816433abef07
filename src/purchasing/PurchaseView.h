#pragma once
#include "documents/ui/DocumentViewWindow.h"

class QTimer;

namespace purchasing {
// The highest purchase card number, as the clock of an open purchase view
// last read it; 0 until its first tick after the program starts. Up in a
// purchase view steps no further than this.
extern qint64 MaxCardNo;
}  // namespace purchasing

// A view of saved purchase cards, one at a time by card number ("Purchase
// View"): supplier, balance, date, the card's own header fields, its lines
// and totals. Print shows the card's rptPurch, Edit opens it in its entry
// window, Excel exports the lines shown. The two layouts' views differ in
// their columns, header fields and entry window.
class PurchaseView : public DocumentViewWindow {
  Q_OBJECT
 public:
  // Timer1's second: MaxCardNo read again (and the member's first-tick
  // work).
  void Timer1Tick();

 protected:
  // The configuration both views share, given the columns, the header
  // fields and the entry window.
  static DocumentViewConfig Config(const char* objectName, const char* entryWindow, std::vector<ViewColumn> columns,
                                   std::vector<ViewField> fields);
  explicit PurchaseView(DocumentViewConfig cfg, QWidget* parent);
  // The opening after the member's own steps: the highest card shown.
  void open();
  virtual void firstTick() {}

  qint64 highestStep() const override { return purchasing::MaxCardNo; }
  void printDocument(qint64 no) override;
  QWidget* openForEdit(qint64 no) override;

  QTimer* Timer1 = nullptr;

 private:
  bool ticked_ = false;
};
