#pragma once
#include <QString>

#include "masters/Transfers.h"
#include "platform/report/Layout.h"

// The printed transfer: heading, number, date, details (and the type of a
// transfer out), its lines and the total quantity.
report::Layout rptTransIn();
report::Layout rptTransOut();

// The query the layouts bind by position: SNO, Code, Name, Qty, Bon, TQty,
// Batch of one transfer by SNO.
db::Query TransferPrintQuery(transfers::Direction d, qint64 refNo);

// Shows the transfer in a preview window. Throws what the query or the
// report layer throws.
void PrintTransfer(transfers::Direction d, qint64 refNo, const QString& details, const QString& date,
                   const QString& type);
