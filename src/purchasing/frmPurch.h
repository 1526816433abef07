#pragma once
#include <QDate>

#include "documents/ui/EntryFrame.h"

class QDateEdit;
class QRadioButton;
class QToolButton;
class SupplierSearchPanel;

// The purchase card of the detailed layout: goods bought from one supplier
// on one bill, line by line with batch and expiry, trade price, discounts,
// sales tax and the new sale price. Bonus units lower the unit cost; a sale
// price must stay above the cost the goods will have in stock.
class frmPurch : public EntryFrame {
  Q_OBJECT
 public:
  explicit frmPurch(QWidget* parent = nullptr);
  ~frmPurch() override;
  static frmPurch* current();
  static EntryFrameConfig Config();

  // The unit cost of the line last finished or checked.
  double LineUnitCost = 0;
  // The card number last used for a save or taken over by Restore Unsaved.
  qint64 LastCardNo = 0;

  // The card of the number in Text4 printed in a preview (rptPurch); a
  // failure is shown.
  void Print() override;

  // The number box's key: 13 (Enter) opens the stored card whose number
  // stands in Text4 for change; the focus goes to the item code. The view
  // windows open a card through it.
  void Text4_KeyPress(int keyAscii);
  // Card `crd` written into the number box and opened by its Enter.
  void OpenCard(qint64 crd);

  // The lines of the loaded card as they were stored.
  struct OldLine {
    qint64 sno = 0;
    QString code, batch;
    qint64 qty = 0, bon = 0;
  };
  std::vector<OldLine> OldLines;
  // The loaded card's ledger row, kept by its save (0 without one).
  qint64 LedgerEntry = 0, LedgerSNO = 0;

  // "R": the supplier's statement; "A": the supplier accounts window.
  void ShowStatement();
  void OpenSupplierAccounts();

 protected:
  void buildHeader(QGridLayout* header) override;
  void clearHeader() override;
  qint64 nextDocNo() override;

  void takeFound(const items::Item& item) override;
  bool takeListed(int row) override;
  bool lineChecks() override;
  void extraCells(int row, bool newLine) override;
  void extraWork(QStringList& columns, QVariantList& values, bool lineEdit) override;
  void stampWork() override;
  QVariant workValue(int field) const override;
  void takeLineState(int row) override;
  bool enterBox(QLineEdit* box) override;
  bool leftBox(QLineEdit* box) override;
  void restoreHeader() override;
  void restoredCells(int row) override;
  void fillImportList(QListWidget* list) override;
  void importChosen(const QStringList& items) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool saveCard() override;
  std::optional<int> loadCard(qint64 no) override;

 private:
  void openingDefaults();
  void lookUpBatch();
  void showPicker();
  void pickerOr(const char* box);
  void leavePicker(bool toRetail);
  void setExpiry(const QDate& d);
  void afterItem();

  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr,
            *Text10 = nullptr;
  QLabel* Label1_1 = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr;
  QToolButton* Image3 = nullptr;
  QPushButton *Command6 = nullptr, *Command7 = nullptr;
  QDateEdit* DTP = nullptr;
  SupplierSearchPanel* suppliers_ = nullptr;
  QDate expiry_;  // the expiry behind txtExpDate's text
};
