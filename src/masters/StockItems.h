#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The item master: the price chain of the card, item codes and serials, the
// load and save of one `Stock` row, the item list by name, and the two
// database-wide settings kept on the card. Callable without a window.
namespace stock {

// ---- price chain -----------------------------------------------------------
// Every computed price is rounded to three decimals and shown with three.
double Round3(double v);
QString Fixed3(double v);
// Trade price from retail less the company discount (percent of retail).
double TradeFromRetail(double retail, double cdisc);
// The reverse step; none when the discount leaves nothing to divide by
// (100 percent or more).
std::optional<double> RetailFromTrade(double tp, double cdisc);
// Cost from trade price less the extra discount (percent of TP).
double CostFromTrade(double tp, double disc);
// Sale price from retail less its own discount percent.
double SalePriceFromRetail(double retail, double disc1);

// ---- codes and serials -----------------------------------------------------
// The largest number value of any item code (codes not starting with a
// number count 0; no item gives 0). Computed by the database over the codes
// that begin with a digit. Throws db::Error.
double HighestNumericCode();
// The code proposed after `highest` when codes are loaded in serial.
QString NextSerialCode(double highest);
// How a highest code is shown ("12", never "12.000").
QString CodeNumberText(double v);
// The next serial within a company (1 for a company without items).
qint64 NextCompanySerial(qint64 companyId);

// ---- the item row ----------------------------------------------------------
struct Item {
  qint64 SNO = 0;
  QString Code, Name, Packing;
  double Retail = 0, Cdisc = 0, TP = 0, Disc = 0, Cost = 0, STP = 0, Stax = 0;
  qint64 CtID = 0, CMP = 0, CmpSNO = 0;
  QString GRP;
  bool IsShort = false, isNA = false;
  qint64 Pack = 1;
  QString Batch;
  double Disc1 = 0, Disc2 = 0;
  QString Location;
  qint64 GID = 0;
  double OpQty = 0, Qty = 0, Bonus = 0;
  // names of the linked rows, for display (empty when the row is gone)
  QString CompanyName, GenericName;
};

// The row whose code equals the trimmed text, or none. Throws db::Error.
std::optional<Item> LoadItem(const QString& code);

struct SaveResult {
  bool created = false;
  qint64 SNO = 0;
};
// Writes the item in one transaction: a new code gets the next SNO and its
// opening quantity; an existing one keeps Code, SNO and OpQty. The item's
// quantities are recomputed inside the same transaction. Creating needs the
// save right and changing needs the edit right of the stock section; a
// missing right throws RightMissing and writes nothing. Throws db::Error.
struct RightMissing {};
SaveResult SaveItem(const Item& item);

// ---- item list by name -----------------------------------------------------
struct NameMatch {
  QString Code, Name, Company;
};
// Items whose name begins with `prefix`, by name; none when more than
// `limit` match (the list is then left as it was).
std::optional<std::vector<NameMatch>> ItemNameSearch(const QString& prefix, int limit = 100);

// ---- database-wide settings of the card ------------------------------------
bool LoadCodesInSerial();
void SetLoadCodesInSerial(bool on);  // throws db::Error

// How long after the sale of a short item the sale windows warn.
struct ShortItemSchedule {
  int unit = 0;   // 0 "Do not Restrict", 1 "Days", 2 "Weeks", 3 "Months"
  int count = 0;
  int days() const;  // -1 for no restriction
};
// Creates the row (no restriction) when it is missing.
ShortItemSchedule ReadShortItemSchedule();
void SaveShortItemSchedule(const ShortItemSchedule& s);  // throws db::Error
inline const QStringList kScheduleUnits = {"Do not Restrict", "Days", "Weeks", "Months"};

}  // namespace stock
