#pragma once
#include "documents/ui/ReportWindow.h"

class DateRange;
class NumberRange;
class QComboBox;
class QRadioButton;

// One page of the advance tax window: the type options, the date and
// number ranges, the party box and the report. The sale and purchase pages
// are this page with their own view, names and texts.
class AdvTaxTab : public ReportTab {
  Q_OBJECT
 public:
  struct Config;
  static const Config kSale;
  static const Config kPurchase;
  AdvTaxTab(const Config& config, QWidget* parent = nullptr);

  // The report's query and its four heading lines (date, numbers, party,
  // type), as they go to Label1, Label14, Label15 and Label13.
  struct Built {
    db::Query query;
    QString date, numbers, party, type;
  };
  Built Build() const;
  void Report();

 private:
  const Config& c_;
  QRadioButton* options_[3];
  DateRange* dates_;
  NumberRange* numbers_;
  QComboBox* party_;
};

// "Advanced Tax Report": the advance tax on sales and returns, and on
// purchases and purchase returns.
class frmAdvTax : public ReportWindow {
  Q_OBJECT
 public:
  static constexpr char kName[] = "frmAdvTax";
  explicit frmAdvTax(QWidget* parent = nullptr);
};
