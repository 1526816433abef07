#pragma once
#include <QObject>
#include <QString>
#include <optional>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"
#include "reports/distribution/UnitWise.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QComboBox;
class StockSaleTab;

// The area-wise sale pivot of the first page: every item's net sale (sales
// less sale returns) per sale area, areas side by side, ten to a printed
// list. A generation keeps its rows in AreaSale1 (the lines), RT (area and
// item) and Arsale (item, a pair of columns per area), this computer's rows
// only, until its next generation.
namespace areapivot {

constexpr int kMaxAreas = 60;
constexpr int kAreasPerList = 10;

struct Criteria {
  unitwise::Criteria base;        // period, company, groups, price basis
  std::optional<qint64> region;   // none: all regions
  QString regionText;             // the region box's text
};

// BuildAreaSaleSql: the sale lines (or the sale-return lines) of the
// criteria with the customer's area short name as Area, item code and name,
// quantity, bonus, company name, document number, the item's current Cost
// and TP, the line's STP, region id and name.
db::Query BuildAreaSaleSql(const Criteria& c, bool returns);

// The heading lines of a generation: company, date and group (each empty
// when its box is not ticked).
struct Headings {
  QString company, date, group;
};
Headings HeadingsOf(const unitwise::Criteria& c);

enum class Outcome { Done, NoLines, TooManyAreas };
// Replaces this computer's pivot, in one transaction. TooManyAreas writes
// nothing. Throws db::Error (the former pivot then stays).
Outcome Generate(const Criteria& c);

// The number of lists of this computer's pivot; 0 when it has none.
int ListCount();

// The report of list k (1 to ListCount()): the layout with its captions
// and the query of its rows. Updates the list totals of the pivot's items.
struct ListReport {
  report::Layout layout;
  db::Query query;
};
ListReport PrintList(int k, unitwise::Price basis, bool soldOnly, const QString& regionText);

// "Area Wise Sale Report": Code, Name, ten pairs of area columns, the grand
// total and the list total.
report::Layout rptAreaSale1();

}  // namespace areapivot

// The pivot's controls in the frame "Area Wise Sale Report" of the first
// page and what they do.
class AreaPivot : public QObject {
  Q_OBJECT
 public:
  explicit AreaPivot(StockSaleTab* tab);
  // The list count, print button and list chooser from the stored pivot.
  void LoadState();
  void GenerateData();  // Command7
  void PrintReport();   // Command8

 private:
  void ShowLists(int lists);
  areapivot::Criteria criteria() const;
  StockSaleTab* tab_;
  QComboBox* Combo17;
  QRadioButton* Option33;
  QLineEdit* Text4;
  QSpinBox* UpD;
  QLabel* Label5;
  QPushButton *Command7, *Command8;
};
