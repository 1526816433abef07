#pragma once
#include <array>

#include "documents/ui/ReportWindow.h"
#include "reports/search/SearchQueries.h"

class DataGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class SearchPage;

// "Search Record": one item, customer or supplier over a period. The
// criteria stand above the three pages; each page lists the documents of
// its chosen option with their totals, or shows the overall position.
class frmSRCH : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "frmSRCH";
  explicit frmSRCH(QWidget* parent = nullptr);

  // The kind of the last list built (search::Kind), which set its widths.
  int SearchKind() const { return searchKind_; }

  // Enter in the code box: one match fills it, several open DG.
  void LookUp();
  // "Show": the chosen option of the current page.
  void Command1_Click();
  // "&Print": the list of the item or customer page.
  void Command3_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  search::Page page() const;
  SearchPage* current() const;
  search::Criteria QFR() const;
  void ShowKind(int kind);
  void SetWidths(SearchPage* p, int kind);
  void CloseList(bool toBox);

  QLineEdit* Text1;
  QLabel* Label4;
  QDateEdit *DT1, *DT2;
  QPushButton *Command1, *Command2, *Command3;
  DataGrid* DG;
  std::array<SearchPage*, 3> pages_{};
  int searchKind_ = 0;
};
