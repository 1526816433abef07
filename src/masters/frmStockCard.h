#pragma once
#include <QWidget>
#include <functional>

#include "masters/StockItems.h"
#include "masters/StockLists.h"

class DataGrid;
class QCheckBox;
class QRadioButton;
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
  // The List tab's item list by the last filter touched (all items after a
  // save on the Entry tab).
  void RefreshStockList(const stocklists::StockFilter& filter = {});
  // Stores the short-item sale schedule (the schedule's "Save").
  void SaveSchedule();
  // Refills the item list beside the card from the typed name.
  void ItemNameSearch();
  bool itemExists() const { return itemExists_; }

  // List tab
  void DeleteStockItem();  // "Delete"
  void RefreshQuantity();  // "Refresh Quantity"
  // Minimum Qunatity tab: the chosen company's items whose name contains the text.
  void ListMinQty(const QString& name);
  // Stock Reporting tab: "Report".
  void StockReport();
  // Category + Location tab
  void BindCategories();
  void ListCategoryLocations();
  // Return Types tab
  void ListReturnTypes();
  void ClearReturnType();   // "Clear"
  void SaveReturnType();    // "Save"
  void DeleteReturnType();  // "Delete"

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  // The Type ID box's number; none (after saying so) when it holds no whole number.
  std::optional<qint64> typedReturnType();
  void buildEntryTab(QWidget* tab);
  void buildListTab(QWidget* tab);
  void buildMinQtyTab(QWidget* tab);
  void buildReportingTab(QWidget* tab);
  void buildCategoryTab(QWidget* tab);
  void buildReturnTypesTab(QWidget* tab);
  void FillSideLists();
  void FillListCompanies(const QString& containing);
  void FillReportCompanies(const QString& text);
  // Asks for the report size, then shows the report made for it; a closed
  // chooser shows nothing, errors show their text.
  void ReportBySize(const std::function<stocklists::ReportSpec(bool thermal)>& make, bool retailColumn = false);
  void ShowSupplierLinks();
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
  // List tab
  QLineEdit *Text12 = nullptr, *Text23 = nullptr;
  QComboBox* Combo3 = nullptr;
  DataGrid* DG1 = nullptr;
  QPushButton *Command5 = nullptr, *Command11 = nullptr, *Command3 = nullptr;
  QLabel* Label4 = nullptr;
  // Minimum Qunatity tab
  QComboBox* Combo10 = nullptr;
  QLineEdit* Text13 = nullptr;
  DataGrid* DGMQ = nullptr;
  QPushButton *Command7 = nullptr, *Command10 = nullptr;
  // Stock Reporting tab
  QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
  QLineEdit *Text14 = nullptr, *Text15 = nullptr;
  QComboBox *Combo4 = nullptr, *Combo5 = nullptr, *Combo6 = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option7 = nullptr;
  QPushButton* Command6 = nullptr;
  QRadioButton *Option3 = nullptr, *Option4 = nullptr, *Option5 = nullptr, *Option6 = nullptr;
  QPushButton* Command9 = nullptr;
  QComboBox *Combo11 = nullptr, *Combo12 = nullptr;
  FlexGrid* MSCS = nullptr;
  QPushButton *Command15 = nullptr, *Command16 = nullptr, *Command17 = nullptr;
  // Category + Location tab
  DataGrid *DGCat = nullptr, *DGCS = nullptr;
  QLineEdit* Text16 = nullptr;
  // Return Types tab
  QLineEdit *Text25 = nullptr, *Text26 = nullptr;
  FlexGrid* MSRT = nullptr;
  QPushButton *Command12 = nullptr, *Command13 = nullptr, *Command14 = nullptr;
  FlexGrid* DGSR = nullptr;
  // boxes hidden with the "General Store" style, with their captions
  QList<QWidget*> storeHidden_;

  bool itemExists_ = false;
  bool loading_ = false;
};
