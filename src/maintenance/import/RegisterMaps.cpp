// Field maps of the registers: banks with their statements, expenses with
// their heads, the rate track and the yearly summary.
#include <QSet>
#include <QSqlQuery>

#include "core/AppState.h"
#include "maintenance/import/FieldMaps.h"
#include "maintenance/import/Staging.h"
#include "platform/db/database.h"

namespace import {

namespace {

QVariant CurrentUser(const OldRow&) { return App().CurUID; }

// A statement row is a deposit when its kind reads "Deposite", whatever the
// letter case and the blanks around it.
bool isDeposit(const OldRow& r) {
  return r["w_D"].toString().trimmed().compare("Deposite", Qt::CaseInsensitive) == 0;
}
QVariant Deposite(const OldRow& r) { return isDeposit(r) ? r["Amount"] : QVariant(0); }
QVariant Withdrawal(const OldRow& r) { return isDeposit(r) ? QVariant(0) : r["Amount"]; }

const Field kBank[] = {
    From("BSNO", "SNO"), From("Name", "Name"), From("Accno", "Accno"), From("Contact", "PNo"),
};

const Field kBStat[] = {
    From("nbr", "nbr"),          From("BSNO", "BSNO"),         From("Dat", "Dat"),
    By("Deposite", Deposite),    By("Withdrawal", Withdrawal), From("Detail", "Detail"),
    From("Bal", "Bal"),          By("UID", CurrentUser),
};

const Field kExp[] = {
    From("SNO", "SNO"),       From("EHead", "code"), From("HName", "Expression"), From("Details", "Detail"),
    From("Dat", "Dat"),       From("Amount", "Amount"), By("UID", CurrentUser),
};

const Field kExpHead[] = {From("EHead", "code"), From("HName", "Expression")};

const Field kSaleTrack[] = {
    From("CID", "Accno"), From("code", "Itemcode"), From("TP", "TP"), From("Disc", "Disc"), From("Dat", "Dat"),
};

const Field kYearRep[] = {
    From("Yr", "Yr"),           From("Mont", "Mont"), From("Sale", "Sale"), From("profit", "profit"),
    From("CSale", "CSale"),     From("CProfit", "CProfit"), From("Assets", "Assets"), From("Exp", "Exp"),
    From("Liab", "Liab"),
};

}  // namespace

void TransBank(StepContext& ctx) {
  TargetInsert bank("Bank", kBank);
  if (!CopyRows(ctx, "SELECT * FROM Bank ORDER BY SNO", bank)) return;
  TargetInsert statement("BStat", kBStat);
  CopyRows(ctx, "SELECT * FROM BStat ORDER BY NBR", statement);
}

void TransExp(StepContext& ctx) {
  db::exec({"DELETE FROM Exp"});
  TargetInsert head("ExpHead", kExpHead);
  TargetInsert expense("Exp", kExp);
  // A head the target lacks is added once, under the first name it comes with.
  QSet<qint64> heads;
  for (QSqlQuery q = db::exec({"SELECT EHead FROM ExpHead WHERE EHead IS NOT NULL"}); q.next();)
    heads.insert(q.value(0).toLongLong());
  CopyRows(ctx, "SELECT * FROM Exp", expense, {}, [&](OldRow& r) {
    const QVariant code = AsTarget("ExpHead", "EHead", r["code"]);
    if (code.isNull() || heads.contains(code.toLongLong())) return;
    head.write(r);
    heads.insert(code.toLongLong());
  });
}

void TransSaleTrack(StepContext& ctx) {
  TargetInsert insert("SaleTrack", kSaleTrack);
  CopyRows(ctx, "SELECT * FROM SaleTrack", insert);
}

void TransYearRep(StepContext& ctx) {
  TargetInsert insert("YearRep", kYearRep);
  CopyRows(ctx, "SELECT * FROM YearRep", insert);
}

}  // namespace import
