#pragma once
#include "documents/ReportQuery.h"
#include "documents/ui/ReportWindow.h"

class DateRange;
class FlexGrid;
class MasterCombo;
class NumberRange;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

// The page of "Purchase Report": purchase and purchase return lines of the
// view StockPurchase chosen by the ticked filters, listed line by line
// ("Detailed") or summed per item ("Summarized") with their net amount and
// units, printed on rptPurchRep / rptPurchRep2 and exported to Excel.
class PurchRepPage : public ReportTab {
  Q_OBJECT
 public:
  explicit PurchRepPage(QWidget* parent = nullptr);

  // The opening: dates this month to today, cards 1 to the highest, the
  // combos filled.
  void Init() override;
  // The ticked filters as conditions on StockPurchase, in their order, over
  // the list query of the chosen shape (or `base`).
  documents::ReportQuery BuildRepQry(db::Query base) const;
  documents::ReportQuery BuildRepQry() const;
  void ShowList();
  void Report();
  void ToExcel();
  // Double-click on the list: the enlarged place and back.
  void ToggleList();
  bool summarized() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Search { None, Company, Supplier, Item };
  QGroupBox* frame(const char* name, const char* title, QWidget* content);
  void setListWidths();
  // The net and units totals of the selection.
  std::pair<QString, QString> totals() const;
  static std::pair<QString, QString> totalsText(double net, double units);
  void openSearch(Search what, const QString& first);
  void fillSearch(const QString& text);
  void searchItems();
  void takeSearchRow(int row);
  void closeSearch();
  void showItemName();
  bool searchKey(QObject* watched, int key);

  QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5;
  DateRange* dates_;
  NumberRange* cards_;
  MasterCombo *company_, *supplier_, *returnType_;
  QCheckBox* Check7;
  QLineEdit* Text1;  // the item code
  QLabel* Label1;    // its name
  QWidget* filters_;
  FlexGrid* MSG;
  QLabel *Label2, *Label8;
  QPushButton* Command4;  // "To &Excell"
  QProgressBar* PG;
  QLineEdit* Text3;  // the search box over a combo
  FlexGrid* MSF;     // its list
  Search search_ = Search::None;
  bool enlarged_ = false;
};

// "Purchase Report", opened from the menu; one page, no tabs.
class frmPurchRep : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "frmPurchRep";
  explicit frmPurchRep(QWidget* parent = nullptr);
  PurchRepPage* page() const;
};
