#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "documents/ui/ReportWindow.h"

class DateRange;
class FlexGrid;
class NumberRange;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
namespace personsale {
struct Statement;
}
namespace recovery {
struct Debtor;
}

// The pages of "Distribution Reports" after the first (StockSaleTab): each
// holds its criteria controls and the buttons its reports hang on. The
// window's load fills them through the Fill and Preset methods, in the
// load's order.

// "Claim": the period, the company and the claim list MSC.
class ClaimTab : public ReportTab {
  Q_OBJECT
 public:
  explicit ClaimTab(QWidget* parent = nullptr);
  void PresetDates();
  void FillCompanies();

  DateRange* dates;  // DTB1, DTB2
  QComboBox* Combo6;
  QLineEdit *Text2, *Text15;  // decimal boxes
  QGroupBox *Frame2, *Frame3;
  FlexGrid* MSC;
  QProgressBar* PG2;
  QPushButton* Command21;  // the list's export, enabled by the list
};

// "Summary": period, area and salesman under their boxes, today's invoice
// numbers, and the list grid MSG that tabs 2 to 4 fill.
class SummaryTab : public ReportTab {
  Q_OBJECT
 public:
  explicit SummaryTab(QWidget* parent = nullptr);
  void PresetDates();
  void FillAreasAndSalesmen();
  void FillTodaysInvoices();

  DateRange* dates;  // Check20, DtM1, DTM2
  QCheckBox *Check4, *Check7;
  QComboBox *Combo4, *Combo5;
  NumberRange* numbers;  // Text1, Text3
  QGroupBox* Frame4;
  FlexGrid* MSG;
  QProgressBar* PG3;
};

// "Salesman": sale and cash criteria, the salesman and the area list.
class SalesmanTab : public ReportTab {
  Q_OBJECT
 public:
  explicit SalesmanTab(QWidget* parent = nullptr);
  void PresetDates();
  void FillAreas();
  void FillSalesmenAndCompanies();

  DateRange *saleDates, *cashDates;  // DTSM1/DTSM2, DTs1/DTs2
  QLineEdit* Text5;
  QComboBox *Combo8, *Combo7;
  QListWidget* List1;
  QGroupBox *Frame6, *Frame25, *Frame8, *Frame7, *Frame9, *Frame10;
  QProgressBar *PG4, *PG5;

  // The sale and cash reports (PersonSales.cpp).
  void AddReports();
  personsale::Statement BuildSalesmanSaleSql() const;
  db::Query BuildCashReceivedSql() const;
  QCheckBox *Check9, *Check10, *Check11, *Check12;
  QRadioButton *Option9, *Option10, *Option30, *Option31, *Option32;
};

// "S. Representative": the representative, sale criteria and areas.
class RepTab : public ReportTab {
  Q_OBJECT
 public:
  explicit RepTab(QWidget* parent = nullptr);
  void PresetDates();
  void FillAreas();
  void FillRepsAndCompanies();

  DateRange* dates;  // DTSR1, DTSR2
  QLineEdit *Text6, *Text7;
  QComboBox *Combo9, *Combo10;
  QListWidget* List2;
  QGroupBox *Frame11, *Frame13, *Frame15, *Frame14;
  QProgressBar* PG6;

  // The representative's sale report (PersonSales.cpp).
  void AddReports();
  personsale::Statement BuildSaleRepSaleSql() const;
  QCheckBox *Check14, *Check15, *Check16;
  QRadioButton *Option11, *Option12;
};

// "Area Wise Debiter List": selected, it takes today's invoice numbers
// and the regions with their areas.
class DebtorTab : public ReportTab {
  Q_OBJECT
 public:
  explicit DebtorTab(QWidget* parent = nullptr);
  void Init() override;
  void FillAreas();

  QLineEdit *Text8, *Text9;
  QComboBox* Combo11;
  QListWidget* List3;
  QGroupBox* Frame12;

  // The debtor lists and recovery slips (DebtorReports.cpp).
  void AddReports();
  void FillRegionAreas(qint64 region);
  void DebiterList();      // Command14
  void DebtorExcel();      // Command29
  void RecoverySlip();     // Command18
  void RecoveryGeneral();  // Command28
  QCheckBox* Check13;
  QRadioButton *Option13, *Option14;

 private:
  // The selected areas' ids and their texts joined by ",  "; none
  // selected: says so and gives false.
  bool SelectedAreas(QList<qint64>& ids, QString& line) const;
  // The debtors of the selected areas and the run; none: says so and
  // gives false.
  bool FindDebtors(std::vector<recovery::Debtor>& debtors, QString& line) const;
};

// "Company wise": two periods and the company.
class CompanyTab : public ReportTab {
  Q_OBJECT
 public:
  explicit CompanyTab(QWidget* parent = nullptr);
  void PresetSaleDates();     // DTCs1, DTCs2
  void PresetClosingDates();  // DTC1, DTC2
  void FillCompanies();

  DateRange *saleDates, *dates;
  QComboBox* Combo18;
  QGroupBox* Frame16;

  // The two company reports (CompanyReports.cpp).
  void AddReports();
  void CustomerWiseSale();  // Command43
  void PurchaseAndSale();   // Command30
  QCheckBox* Check19;
  QProgressBar* PGC;
};

// "General": the report type, the period and five masters with their search
// boxes.
class GeneralTab : public ReportTab {
  Q_OBJECT
 public:
  explicit GeneralTab(QWidget* parent = nullptr);
  void PresetDates();
  void FillMasters();

  // The report types in the order of their options.
  enum Type { AreaCash, AreaCompany, CompanySales, CustomerCash, CustomerSales, Daily, SalesmanCash, SalesmanSales,
              ItemArea };
  // The options (Option18 .. Option29) and the report button's action.
  void BuildTypes(QGridLayout* grid, QPushButton* report);
  Type type() const;
  void ShowFrames(Type t);
  // The statement of the chosen type from the frames shown; none for the
  // daily sales reports.
  std::optional<db::Query> BuildGeneralReportSql() const;
  void Report();

  DateRange* dates;  // DTG1, DTG2
  QComboBox *Combo12, *Combo13, *Combo14, *Combo15, *Combo16;
  QLineEdit *Text10, *Text11, *Text12, *Text13, *Text14;
  QGroupBox *Frame17, *Frame18, *Frame19, *Frame20, *Frame21, *Frame22, *Frame23, *Frame24;
  QPushButton* LaVolpeButton1;  // "Close"
  QRadioButton *Option18, *Option19, *Option20, *Option21, *Option22, *Option23, *Option24, *Option25, *Option26,
      *Option27, *Option28, *Option29;

 private:
  QGridLayout* grid_ = nullptr;
};

// "SAS Reports": the supplying firm's export criteria.
class SasTab : public ReportTab {
  Q_OBJECT
 public:
  explicit SasTab(QWidget* parent = nullptr);
  void PresetDates();
  void FillCompaniesAndLetters();
  void LoadDistributorCode();
  // The three exports (Command46 to Command49) and the code box's rules.
  void BuildExports(QGridLayout* frame);
  void ExportStock();
  void ExportInvoices();
  void ExportCustomers();

  DateRange* dates;  // DTPS1, DTPS2
  QComboBox *Combo21, *Combo19, *Combo20;
  QLineEdit* Text16;
  QGroupBox *Frame28, *Frame27;

 private:
  void RunExport(const std::function<QString()>& write, const char* what);
};
