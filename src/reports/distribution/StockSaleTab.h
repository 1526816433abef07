#pragma once
#include "documents/ui/ReportWindow.h"
#include "reports/distribution/UnitWise.h"

class AreaPivot;
class DateRange;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QSpinBox;

// "Stock and Sale Report": the criteria of Frame1 (period, company, group
// range, price), the unit-wise statements (list, three reports, two
// exports), "Group Sale", and the frame of the area-wise pivot.
class StockSaleTab : public ReportTab {
  Q_OBJECT
 public:
  explicit StockSaleTab(QWidget* parent = nullptr);

  // Load steps of the window.
  void PresetDates();
  void FillCompanies();
  void FillRegions();
  void FillGroups();
  // The pivot's state from its scratch tables (list count, print button,
  // list chooser).
  void LoadPivotState();

  unitwise::Criteria criteria() const;

  // The buttons' actions.
  void ShowList();           // Command1
  void UnitWiseReport1();    // Command3
  void UnitWiseReport2();    // Command42
  void UnitWiseReport3();    // Command38
  void ExportList();         // Command19
  void ExportUnitWise();     // Command20
  void ExportStatement();    // Command39
  void GroupSale();          // Command31

  FlexGrid* grid() const { return MSF; }

 private:
  // The date test of the list and report buttons; false after saying so.
  bool DatesInOrder() const;
  // Recomputes the listed items' stock, then the statements.
  unitwise::Statements Prepare();
  void FillAreas();

  DateRange* dates_;
  QCheckBox *Check2, *Check3;
  QComboBox *Combo1, *Combo2, *Combo3, *Combo17;
  QRadioButton *Option1, *Option2, *Option3, *Option33, *Option34;
  QListWidget* List4;
  QLineEdit* Text4;
  QSpinBox* UpD;
  QGroupBox *Frame1, *Frame5, *Frame26;
  QPushButton* Command19;
  FlexGrid* MSF;
  QProgressBar* PG;
  AreaPivot* pivot_;
};
