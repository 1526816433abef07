#pragma once
#include <QString>

#include "platform/report/Layout.h"

// The five invoice designs whose lines come as a parent and a child rowset:
// rptInvComp (one group per company of the items, with its totals),
// rptInvCompAdj, rptInvCompAdj2, rptInvCompAdj3 and rptInvCmpNew (no
// groups). Each call builds the layout afresh. The detail boxes (txtNBR,
// txtItemCode, txtItemName, txtBatch, txtExpDate, txtQty, txtBonus,
// txtTradePrice, txtGross, txtStax, txtDisc, txtDisT, txtNet) and the
// company boxes of rptInvComp's group (Text1, Text12) are left unbound:
// the filler binds them by name.
report::Layout rptInvComp();
report::Layout rptInvCompAdj();
report::Layout rptInvCompAdj2();
report::Layout rptInvCompAdj3();
report::Layout rptInvCmpNew();
// The layout of that name; throws report::Error for another name.
report::Layout rptInvCompanyWise(const QString& name);
