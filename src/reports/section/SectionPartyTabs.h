#pragma once
#include <functional>

#include "documents/ui/ReportWindow.h"
#include "platform/report/Layout.h"

class DateRange;
class FlexGrid;
class MasterCombo;
class NumberRange;
class QComboBox;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QPushButton;

// "Salesman Sale": Dat, InvNo, Code, Name, STP, Qty, UNT, Bon, Net; Label1
// the party line, Label3 the criteria line, Label2 the title; "TOTAL:", the
// count and the sum of Net.
report::Layout rptsalemanSale2();

// The report section's Salesman and "&Sale Representative" pages: one class
// configured for each party; the party's sold and returned lines on
// rptsalemanSale2.
class PartyItemTab : public ReportTab {
  Q_OBJECT
 public:
  struct Config {
    const char* caption;
    bool rep;
    const char *list, *search, *dateCheck, *from, *to, *companyCheck, *company, *numberCheck, *numberFrom,
        *numberTo, *report;
  };
  static const Config kSalesman, kRep;
  explicit PartyItemTab(const Config& c, QWidget* parent = nullptr);
  void Init() override;
  std::optional<documents::ReportQuery> QryDes() override;
  void Fill(const QString& containing);
  void Report();

 private:
  Config c_;
  FlexGrid* list_;
  QLineEdit* search_;
  DateRange* dates_;
  MasterCombo* company_;
  NumberRange* numbers_;
};

// "Employee": the staff list MSE by activity, rptEmp and the pay statement.
class EmployeeReportTab : public ReportTab {
  Q_OBJECT
 public:
  explicit EmployeeReportTab(QWidget* parent = nullptr);
  void Init() override;
  void FillList();
  void BalanceSheet();

 private:
  QRadioButton *Option1, *Option2, *Option3;
  FlexGrid* MSE;
  QPushButton* balance_;
  db::Query report_;
};

// "Salary": the salary sheet over a range of salary months, optionally of
// one employee (rptSalary).
class SalaryReportTab : public ReportTab {
  Q_OBJECT
 public:
  explicit SalaryReportTab(QWidget* parent = nullptr);
  void Init() override;
  void FillEmployees();
  std::optional<documents::ReportQuery> QryDes() override;
  void Report();

 private:
  QCheckBox *month_, *employee_;
  QComboBox *Combo2, *Combo3;
  QRadioButton *Option7, *Option8;
  QLineEdit* Text3;
  FlexGrid* MSS;
};

// "Bank": a bank's rows over a period into MSR, and rptBankStat.
class BankReportTab : public ReportTab {
  Q_OBJECT
 public:
  explicit BankReportTab(QWidget* parent = nullptr);
  void Init() override;

 private:
  QComboBox* Combo4;
  QDateEdit *DTB1, *DTB2;
  QRadioButton *Option9, *Option10, *Option11;
  FlexGrid* MSR;
  std::function<void()> list_;  // what "List" does
};
