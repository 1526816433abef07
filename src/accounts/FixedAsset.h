#pragma once
#include <QDate>
#include <QString>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

// The fixed-asset register (`FixAss`).
namespace fixedasset {

struct Asset {
  qint64 sno = 0;
  bool proposed = false;  // the number came from Clear, not from the list
  QString key;            // drawn by Clear, kept until the asset is stored
  QString name;
  QString details;
  double qty = 0;   // fractions allowed
  double cost = 0;  // unit cost
};

// The number a cleared window proposes: the highest stored plus one.
qint64 ProposedNumber();                 // throws db::Error

// Adds the asset or rewrites the one of that number: the name trimmed,
// empty details as two spaces, the total computed here and the date of
// today. The number saved comes back.
qint64 SaveFixedAsset(const Asset& a);   // throws db::Error
// False (nothing done) when no asset has that number.
bool DeleteFixedAsset(qint64 sno);       // throws db::Error

// Every column of the register, for the list.
db::Query FixedAssetList();
// The report's rows: number, name, details, quantity, unit cost, total.
db::Query FixedAssetReportSql();
report::Layout rptFixAss();

}  // namespace fixedasset
