#pragma once
#include <QString>
#include <QStringList>

#include "platform/db/sql.h"

// The stock card's lists and side tables, callable without a window: the
// item list and its filters, deleting and renumbering items, the quantity
// refresh, the stock report queries with their headings, the minimum
// quantities, categories with locations, and the purchase-return types.
// Functions that read or write throw db::Error.
namespace stocklists {

// ---- List tab --------------------------------------------------------------
// The last filter the user touched; the name and company filters are never
// combined.
struct StockFilter {
  enum Kind { All, ByName, ByCompany } kind = All;
  QString name;         // ByName: the typed text
  QString companyText;  // ByCompany: the company box text ("id  name"); blank lists all
};
// The item grid's rows: SNO, Code, Name, Retail, Cost, STP, CDisc, TP, Disc,
// Pack, Stax, cmp, OpQty, Qty, UNT, Bonus, TQty, Grp, IsNA, by name. The
// name filter matches the beginning of the name, or anywhere in it when the
// options say so.
db::Query StockListQuery(const StockFilter& f);
// Columns of the item grid that the user may edit (Name to Pack, OpQty, Bonus).
inline const QStringList kStockListEditable = {"Name", "Retail", "Cost", "STP", "CDisc", "TP",
                                               "Disc", "Pack", "OpQty", "Bonus"};
// Whole columns of an item that hold a quantity (the card's quantity boxes);
// its other whole columns are ids.
inline const QStringList kStockQuantities = {"Pack", "OpQty", "Bonus", "MinQty"};

// True when a movement, batch, order or dummy invoice line names the code:
// such an item cannot be deleted without leaving those rows to whatever
// item later takes the same code.
bool ItemInUse(const QString& code);
enum class DeleteOutcome { Deleted, InUse };
// Deletes the item and renumbers the serials, in one transaction; refuses
// (and writes nothing) when the item is in use.
DeleteOutcome DeleteItem(const QString& code);
// SNO := 1, 2, 3 ... over all items in their current SNO order (items
// without a serial last), in one statement.
void RenumberStockSNO();
// Recomputes every item's quantity (UpdateAllQty: read first, then only
// the stale items locked and written); returns the count of items.
int RefreshAllQuantities();

// ---- reports ---------------------------------------------------------------
// A stock report's rows and the heading shown above them.
struct ReportSpec {
  db::Query query;
  QString heading;
};
// All items (the List tab's "Report").
ReportSpec AllItemsReport(bool thermal);
// All items below their minimum quantity.
ReportSpec MinQtyReport(bool thermal);
// The chosen company's items below their minimum, with the quantity to order:
// Code, Name, Packing, RQty.
ReportSpec OrderToCompanyReport(const QString& companyText);

enum class ValueBasis { Cost, TP, Retail };
// In the order of the quantity test list.
enum class QtyTest { Greater, Less, Equal, NotEqual, Minimum };
inline const QStringList kQtyTests = {"Greater than", "Less than", "Equal to", "Not Equal to", "Minimum Quantity"};

struct StockReportRequest {
  bool byCompany = true;
  QString companyText;   // "id  name"
  bool byCategory = false;
  QString categoryText;  // "id  name"
  bool byQuantity = true;
  QtyTest test = QtyTest::Greater;
  QString value;         // the typed quantity
  ValueBasis basis = ValueBasis::Retail;
  bool thermal = false;
};
// The filtered stock report of the Stock Reporting tab. Every value is bound;
// the heading repeats the conditions in words.
ReportSpec BuildStockReportQuery(const StockReportRequest& r);

// ---- Minimum Qunatity tab --------------------------------------------------
// SNO, Code, Name, MinQty of the company's items whose name contains the
// text, by SNO.
db::Query MinQtyQuery(const QString& companyText, const QString& nameContains);

// ---- Category + Location tab -----------------------------------------------
db::Query CategoryQuery();
bool CategoryInUse(const QVariant& ctid);
// Code, Name, Cmp, CtID, Location of the items whose name contains the text.
db::Query CategoryLocationQuery(const QString& nameContains);

// ---- Return Types tab ------------------------------------------------------
db::Query ReturnTypesQuery();
qint64 NextReturnTypeId();
// Creates the type when missing and sets its name (trimmed).
void SaveReturnType(qint64 typId, const QString& name);
bool ReturnTypeInUse(qint64 typId);
void DeleteReturnType(qint64 typId);

}  // namespace stocklists
