#pragma once
#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

#include "platform/db/sql.h"

class ClaimTab;
class QCheckBox;
class QRadioButton;

// The discount, bonus and trade-price claims of the "Claim" page.
namespace claim {

enum class Kind { Discount, Bonus, TradePrice };

struct Criteria {
  Kind kind = Kind::Discount;
  bool withReturns = true;  // "Sale and Return"
  double lower = 0, upper = 0;  // discount limits in percent
  bool byDate = false;
  QDate from, to;
  std::optional<qint64> company;
  QString companyText;  // the company box's item text
};

struct Claim {
  db::Query query;
  QString period, company, mark;  // the heading lines and the scope mark
};

// BuildClaimSql: the claim statement of the kind and scope, every row of
// both parts kept, by date and invoice number; and its heading lines.
Claim Build(const Criteria& c);

}  // namespace claim

// The claim kind and scope, the company box and the list and report
// buttons of the "Claim" page.
class ClaimReports : public QObject {
  Q_OBJECT
 public:
  explicit ClaimReports(ClaimTab* tab);
  claim::Criteria criteria() const;
  void ShowList();  // Command5
  void Report();    // Command4

 private:
  // The two discount limits within what an amount box takes (else refused).
  bool limitsTaken() const;

  ClaimTab* tab_;
  QRadioButton *Option4, *Option5, *Option6, *Option7, *Option8;
  QCheckBox* Check5;
};
