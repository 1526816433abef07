#pragma once
#include <QDate>
#include <QString>
#include <vector>

class FlexGrid;

// The companies whose items a supplier (distributor) delivers, kept as
// pairs in SuppComp, and the purchase order page PurchOrder.htm listing
// those companies' items for the supplier. The boxes hold "id      name";
// the id is read whole from the text.

// Fills the grid with the links of the supplier in the box: SID, Supplier,
// ID, Company.
void ListSuppCompLinks(FlexGrid* MSCS, const QString& supplierBoxText);
// Stores the pair once. Refuses an unknown supplier or company with its
// message; true when stored or already there. The caller lists again.
bool AddSuppCompLink(const QString& supplierBoxText, const QString& companyBoxText);
// Asks, then deletes the link of the grid's current row; true when deleted.
// Nothing is asked without a link row. The caller lists again.
bool DeleteSuppCompLink(FlexGrid* MSCS);
// Writes PurchOrder.htm into the documents folder and opens it with the
// desktop's default program. A supplier without a linked company, or whose
// companies have no items, gets a message and no page.
void PrintOrderForm(const QString& supplierBoxText);

// The steps, for tests.
struct OrderFormItem {
  QString code, name;
  qint64 qty = 0;
  qint64 companyId = 0;
  QString company;
};
// The items of the supplier's companies, by company id and name.
std::vector<OrderFormItem> OrderFormItems(qint64 supplierId);
// The page for those items (every stored text escaped).
QString PurchOrderHtml(const QString& supplierName, const QDate& dated, const std::vector<OrderFormItem>& items);
