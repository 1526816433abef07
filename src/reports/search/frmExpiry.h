#pragma once
#include "documents/ui/ReportWindow.h"
#include "reports/search/ExpiryBatches.h"

class FlexGrid;
class MasterCombo;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// "Expiry Report": the batches expiring up to a month, by company, batch and
// item, listed and printed; and the entry of a batch's prices and expiry.
class frmExpiry : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "frmExpiry";
  enum Page { ReportPage, EntryPage, OthersPage };
  explicit frmExpiry(QWidget* parent = nullptr);

  // The ticked criteria of the report page.
  expiry::Criteria Criteria() const;
  void Command1_Click();  // "Show List"
  void Command2_Click();  // "Report"
  void Command4_Click();  // "Add"
  void Command5_Click();  // "Clear"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildReportPage(ReportTab* page);
  QWidget* buildEntryPage(ReportTab* page);
  void EntryInit();
  // The entry page's batch list, and its boxes from the item's first batch.
  void ListBatches();
  void LoadBoxes();

  QCheckBox *Check1, *Check2, *Check7;
  MasterCombo* company_;  // Check4 and Combo2
  QDateEdit *DTP1, *DTPEx;
  QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8;
  QLabel *Label1, *Label9;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
  FlexGrid *MSG, *MSEx;
};
