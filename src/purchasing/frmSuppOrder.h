#pragma once
#include "documents/ui/DataGridEntry.h"

class QToolButton;
class SupplierSearchPanel;

// "Order to Supplier": a data-grid document of item lines ordered from a
// supplier (TempSO rows, copied every 15 seconds to AutoSaveSO). Saving it
// stores the order and sets the ordered items' cost and sale price; it
// moves no stock and posts nothing to the supplier's ledger. The purchase
// windows pull saved orders in with "Load Order".
class frmSuppOrder : public DataGridEntry {
  Q_OBJECT
 public:
  frmSuppOrder(QWidget* parent = nullptr);
  ~frmSuppOrder() override;
  static frmSuppOrder* current();
  static DataGridConfig Config();

  QString Rndt;  // the open order's key, also in the hidden Label9

  void Print() override;
  // "Report": the supplier's ledger statement; nothing while Text1 is blank.
  void ShowStatement();
  // "Supplier Acc": the supplier accounts window, with its rights.
  void OpenSupplierAccounts();

 protected:
  void buildHeader(QGridLayout* header) override;
  void clearHeader() override;
  qint64 nextDocNo() override;
  std::optional<int> loadDocument(qint64 no) override;
  bool saveDocument() override;
  QStringList keyHints() const override;
  void takeItem(int row, const QString& code, bool fromSearch) override;
  QChar filterKey(int col, QChar typed) const override;
  EnterResult enterOnColumn(int row, int col) override;
  qint64 partyId() const override;
  void partyLookup() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void newKey();

  SupplierSearchPanel* suppliers_ = nullptr;
  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text7 = nullptr;
  QLabel *Label1 = nullptr, *Label9 = nullptr;
  QToolButton* Image3 = nullptr;
  QPushButton *Command6 = nullptr, *Command7 = nullptr;
};
