#pragma once
#include <QWidget>

#include "masters/StockItems.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class FlexGrid;

// The item card: one `Stock` row with its prices, codes and flags on the
// "Entry" tab, the items whose name begins with the typed name beside it,
// and two database-wide settings (codes in serial, the short-item sale
// schedule). The other tabs hold the item lists, reporting and side tables.
class frmStockCard : public QWidget {
  Q_OBJECT
 public:
  explicit frmStockCard(QWidget* parent = nullptr);
  ~frmStockCard() override;

  // The one open card, if any.
  static frmStockCard* current();

  // Loads the item of the code in "Item Code:", or prepares a new one.
  void LoadItemCode();
  // Empties the card for a new item and proposes its code.
  void ClearCard();
  // Validates the card; fills the defaults of empty boxes.
  bool CHK();
  // Saves the shown item (the "&Save" button).
  void SaveItem();
  // The List tab's item list, shown again after a save.
  void RefreshStockList();
  // Stores the short-item sale schedule (the schedule's "Save").
  void SaveSchedule();
  // Refills the item list beside the card from the typed name.
  void ItemNameSearch();
  bool itemExists() const { return itemExists_; }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void buildEntryTab(QWidget* tab);
  void Load();
  void FillLists();
  void ApplyStyle();
  void ShowItem(const stock::Item& it);
  stock::Item Gather() const;
  void CompanyChosen();
  void FillCompanies(const QString& beginning);
  void FillGenerics(const QString& containing);
  // Enter, Home, Up and Down of the entry boxes; true when handled.
  bool entryKey(QWidget* box, int key);
  void moveOn();

  QTabWidget* SST = nullptr;
  QPushButton* Command4 = nullptr;
  // Entry tab
  QLabel *Label2 = nullptr, *Label11 = nullptr, *Label17 = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
            *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr,
            *Text11 = nullptr, *Text17 = nullptr, *Text18 = nullptr, *Text19 = nullptr, *Text20 = nullptr,
            *Text21 = nullptr, *Text22 = nullptr, *Text24 = nullptr;
  QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo7 = nullptr, *Combo8 = nullptr, *Combo9 = nullptr;
  QCheckBox *Check4 = nullptr, *Check5 = nullptr, *Check6 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command8 = nullptr;
  QGroupBox* scheduleFrame_ = nullptr;
  FlexGrid* DGSR = nullptr;
  // boxes hidden with the "General Store" style, with their captions
  QList<QWidget*> storeHidden_;

  bool itemExists_ = false;
  bool loading_ = false;
};
