#pragma once
#include <QDate>

#include "purchasing/PurchaseCardWindow.h"

class QDateEdit;

// The purchase card of the detailed layout: goods bought from one supplier
// on one bill, line by line with batch and expiry, trade price, discounts,
// sales tax and the new sale price. Bonus units lower the unit cost; a sale
// price must stay above the cost the goods will have in stock.
class frmPurch : public PurchaseCardWindow {
  Q_OBJECT
 public:
  explicit frmPurch(QWidget* parent = nullptr);
  ~frmPurch() override;
  static frmPurch* current();
  static EntryFrameConfig Config();

  // The lines of the loaded card as they were stored.
  struct OldLine {
    qint64 sno = 0;
    QString code, batch;
    qint64 qty = 0, bon = 0;
  };
  std::vector<OldLine> OldLines;

 protected:
  void clearHeader() override;
  void afterItem() override;
  QDate lineExpiry(int row) const override;
  QDate orderExpiry() const override;
  void loadedLines(const purchasing::LoadedPurchase& card) override;
  QVariant workValue(int field) const override;
  void takeLineState(int row) override;
  bool enterBox(QLineEdit* box) override;
  bool leftBox(QLineEdit* box) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void fitColumns() override;

 private:
  void lookUpBatch();
  void showPicker();
  void pickerOr(const char* box);
  void leavePicker(bool toRetail);
  void setExpiry(const QDate& d);

  QDateEdit* DTP = nullptr;
  QDate expiry_;  // the expiry behind txtExpDate's text
};
