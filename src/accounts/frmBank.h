#pragma once
#include <QWidget>

class FlexGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TitleBand;
class frmBank;

// The "Deposite" and "Withdrawal" tabs: one class, configured for each.
class BankEntryTab : public QWidget {
 public:
  struct Names {
    bool withdrawal;
    const char *combo, *number, *date, *detail, *amount, *save, *remove, *clear, *grid, *caption, *balance;
  };
  BankEntryTab(frmBank* owner, const Names& names);

  void FillBanks();        // the bank box filled, its first bank chosen
  void Clear(qint64 proposed);
  void ShowEntries();      // the grid and the current balance of the current bank
  void Save();
  void Delete();
  void LoadRow(int row);   // a double-click on the grid

  QComboBox* bankBox() const { return combo_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* deleteButton() const { return remove_; }

 private:
  frmBank* owner_;
  Names names_;
  QComboBox* combo_;
  QLineEdit *number_, *detail_, *amount_;
  QDateEdit* date_;
  QPushButton *save_, *remove_, *clear_;
  FlexGrid* grid_;
  QLabel *caption_, *balance_;
  bool proposed_ = true;  // the entry number came from Clear
  // The key of the new row shown (indoubt::EntryKey), emptied when it is
  // stored or the window cleared: a press of Save after a cut finds what an
  // earlier one stored instead of adding it again.
  QString key_;
};

// The bank register "Bank Ledger": banks with their balances, deposits and
// withdrawals with a running balance per bank, and the bank statement with
// its report and Excel export. Buttons follow the rights of the bank section.
class frmBank : public QWidget {
  Q_OBJECT
 public:
  explicit frmBank(QWidget* parent = nullptr);
  static frmBank* current();

  qint64 currentBank() const { return bank_; }
  // Step of the bank boxes: the bank at the left of the item (1 for an
  // empty box) becomes current and both entry tabs show its rows.
  void ChooseBank(const QString& item);
  void ClearAll();
  void BankBalanceList();
  void SaveBank();
  void DeleteBank();
  void ReportBanks();
  void ListStatement();    // "List"
  void ReportStatement();  // "Report"
  void ExportStatement();  // the picture button
  void TabChanged(int tab);

 private:
  void build();
  QWidget* buildBanksTab();
  QWidget* buildReportsTab();

  qint64 bank_ = 1;
  bool bankProposed_ = true;
  QString bankKey_;  // as the entry tabs' key_, for a new bank
  TitleBand* band_ = nullptr;
  QTabWidget* SST = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr, *Command12 = nullptr, *Command13 = nullptr, *Command19 = nullptr;
  FlexGrid *GRDS = nullptr, *MSR = nullptr;
  BankEntryTab *deposits_ = nullptr, *withdrawals_ = nullptr;
  QComboBox* Combo3 = nullptr;
  QDateEdit *DT1 = nullptr, *DT2 = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
  QProgressBar* PG = nullptr;
};
