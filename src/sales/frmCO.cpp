/*
 * Sets up the customer order window on SaleDraftWindow and keeps a pointer to the open one for
 * current().
 */
#include "sales/frmCO.h"

#include <QLabel>
#include <QLineEdit>

#include "core/Ledger.h"
#include "sales/SaveInvoice.h"

namespace {
frmCO* g_open = nullptr;
}

frmCO::frmCO(QWidget* parent)
    : SaleDraftWindow(drafts::Kind::CustomerOrder, Config(drafts::Kind::CustomerOrder, "frmCO", "Customer Order"),
                      parent) {
  g_open = this;
  setUp();
  // the total keeps room for a large order's figure
  Label3->setMinimumWidth(160);
  resize(1000, 620);
}

frmCO::~frmCO() {
  // A window made later may hold g_open by now; that entry has to stay.
  if (g_open == this) g_open = nullptr;
}

frmCO* frmCO::current() { return g_open; }

QString frmCO::balanceOf(qint64 cid, const std::optional<QString>&) { return sales::Whole(CustBalance(cid)); }
