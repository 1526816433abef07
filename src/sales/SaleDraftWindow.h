#pragma once
#include <optional>

#include "documents/ui/DataGridEntry.h"
#include "sales/SaleDrafts.h"

class QGroupBox;
class QToolButton;

// The twin data-grid windows of a customer's priced lines that move neither
// stock nor money: the customer order (frmCO) and the dummy invoice
// (frmInvDM). Both have the customer header (code, name, address, balance,
// reference, the "..." list of all customers, "R" the customer's ledger,
// "A" the customer accounts window), the customer lookup with its list DG,
// the save through drafts::Save and the print of the stored document. A
// member says how the balance is shown and adds its own checks.
class SaleDraftWindow : public DataGridEntry {
  Q_OBJECT
 public:
  drafts::Kind draftKind() const { return kind_; }
  QString Rndt;  // the document key, also in the hidden Label9

  // Enter in the customer code box Text1.
  void CustomerLookup();
  void Print() override;
  // "R": the customer's ledger; nothing while Text1 is blank.
  void ShowLedger();
  // "A": the customer accounts window, for a user with both accounts rights.
  void OpenCustomerAccounts();
  // The configuration both kinds share.
  static DataGridConfig Config(drafts::Kind k, const char* objectName, const char* section);

 protected:
  SaleDraftWindow(drafts::Kind k, DataGridConfig cfg, QWidget* parent);

  // ---- hooks of the member ----
  // The balance box of a customer taken from a lookup of one row (listed
  // empty) or chosen in the list (listed: the list's fourth column).
  virtual QString balanceOf(qint64 cid, const std::optional<QString>& listed) = 0;
  // A member's check of the document number before the question.
  virtual bool numberAccepted() { return true; }
  // A new document key (the header table and CustAcc checked).
  void newKey();

  void buildHeader(QGridLayout* header) override;
  void clearHeader() override;
  qint64 nextDocNo() override;
  std::optional<int> loadDocument(qint64 no) override;
  bool saveDocument() override;
  bool hasTypedLines() const override;
  qint64 partyId() const override;
  void partyLookup() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The date the save stores: the date box's.
  QDate boxDate() const;

  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text9 = nullptr, *Text12 = nullptr;
  QLabel *Label1 = nullptr, *Label9 = nullptr;
  QToolButton* Image3 = nullptr;
  QPushButton *Command6 = nullptr, *Command7 = nullptr;
  QGroupBox* Frame2 = nullptr;
  DataGrid* DG = nullptr;
  // Where the member places its own header widgets (the dummy invoice's
  // date picker): the cell beside the date box.
  QGridLayout* header_ = nullptr;

 private:
  void takeCustomer(qint64 cid, const QString& name, const QString& address, const std::optional<QString>& listed);
  bool listKey(QKeyEvent* e);
  void closeList(QWidget* focus);
  void nameFromCode();
  std::optional<qint64> checkedCustomer();

  drafts::Kind kind_;
  // The key the stored document on screen carries ("" for an older one
  // without a key); the print hands over only that document.
  QString storedKey_;
};
