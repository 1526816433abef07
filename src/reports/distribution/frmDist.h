#pragma once
#include <functional>
#include <vector>

#include "documents/ui/ReportWindow.h"

class StockSaleTab;
class ClaimTab;
class SummaryTab;
class SalesmanTab;
class RepTab;
class DebtorTab;
class CompanyTab;
class GeneralTab;
class SasTab;

// "Distribution Reports": nine pages of distribution reports on SST, the
// close button Command2 outside them. The load fills and presets the pages
// in a fixed order of steps; a step that fails is passed over.
class frmDist : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "frmDist";
  enum Page { StockSale, Claim, Summary, Salesman, Representative, Debtors, CompanyWise, General, Sas };
  explicit frmDist(QWidget* parent = nullptr);

  StockSaleTab* stockSale() const { return stock_; }
  ClaimTab* claim() const { return claim_; }
  SummaryTab* summary() const { return summary_; }
  SalesmanTab* salesman() const { return salesman_; }
  RepTab* representative() const { return rep_; }
  DebtorTab* debtors() const { return debtors_; }
  CompanyTab* companyWise() const { return company_; }
  GeneralTab* general() const { return general_; }
  SasTab* sas() const { return sas_; }

  // The load steps in their order (steps 1 to 12).
  using Step = std::function<void()>;
  std::vector<Step> LoadSteps();
  void Form_Load();

 private:
  StockSaleTab* stock_;
  ClaimTab* claim_;
  SummaryTab* summary_;
  SalesmanTab* salesman_;
  RepTab* rep_;
  DebtorTab* debtors_;
  CompanyTab* company_;
  GeneralTab* general_;
  SasTab* sas_;
};
