/*
 * Maintains the printer list in the DefaultPrinter table and steps the program's default printer
 * through it. Adding, removing, marking and renumbering each lock the same series before they read
 * or write, and renumbering also runs inside the first two, so places stay 1, 2, 3 and so on.
 * Stepping relies on that: it looks for the place after DefPrinterSNO, and the program state has
 * to agree with the table's mark.
 */
#include "printing/PrinterQueue.h"

#include <QSqlQuery>
#include <vector>

#include "core/AppState.h"
#include "core/BoardLoad.h"
#include "core/DataHelpers.h"
#include "core/DefaultPrinter.h"
#include "core/PrinterType.h"
#include "platform/db/transaction.h"
#include "platform/report/Printers.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"

namespace printerq {

namespace {

// The three values go in with a single arg call, so a percent sign and digit inside a printer name
// are not taken for a placeholder.
QString caption(const char* edition) {
  return QStringLiteral("Tavin Korvani %1 (V : %2)   (Printer : %3 )")
      .arg(QLatin1String(edition), VersionText(), App().DefPrinterName);
}

}  // namespace

bool AddPrinter(const QString& name) {
  db::Transaction tx;
  tx.lockSeries(kSeries);
  // The name is looked up under the lock, so two stations adding the same printer cannot both find
  // it absent.
  if (HasRecords({"SELECT 1 FROM DefaultPrinter WHERE PrinterName = ?", {name}})) return false;
  const qint64 sno = tx.drawNext("DefaultPrinter", "SNO");
  db::exec({"INSERT INTO DefaultPrinter (SNO, PrinterName, Def, Typ) VALUES (?, ?, 0, ?)",
            {sno, name, int(GetPrinterType(name))}});
  ReNumberPrinters();
  tx.commit();
  return true;
}

void RemovePrinter(qint64 sno) {
  {
    db::Transaction tx;
    tx.lockSeries(kSeries);
    db::exec({"DELETE FROM DefaultPrinter WHERE SNO = ?", {sno}});
    if (!HasRecords({"SELECT 1 FROM DefaultPrinter WHERE Def = ?", {1}}))
      db::exec({"UPDATE DefaultPrinter SET Def = 1 WHERE SNO = (SELECT MIN(SNO) FROM DefaultPrinter)"});
    ReNumberPrinters();
    tx.commit();
  }
  // Read again only after the inner block has committed and closed the transaction, so the state
  // reflects the final numbering and mark.
  board::LoadDefaultPrinter();
}

void MarkDefault(qint64 sno) {
  db::Transaction tx;
  tx.lockSeries(kSeries);
  // Null needs its own test because Def <> 0 is not true for it in SQL; rows already at 0 are left
  // unwritten.
  db::exec({"UPDATE DefaultPrinter SET Def = 0 WHERE SNO <> ? AND (Def IS NULL OR Def <> 0)", {sno}});
  db::exec({"UPDATE DefaultPrinter SET Def = 1 WHERE SNO = ?", {sno}});
  tx.commit();
}

void ReNumberPrinters() {
  db::Transaction tx;
  tx.lockSeries(kSeries);
  std::vector<qint64> places;
  // The order matters to the loop below: places 1, 3, 4 become 1, 2, 3 by moving 3 to 2 first,
  // which frees 3 for the last row.
  QSqlQuery r = db::exec({"SELECT SNO FROM DefaultPrinter ORDER BY SNO"});
  while (r.next()) places.push_back(r.value(0).toLongLong());
  // Ascending, each place only moves down onto a free number.
  for (qint64 i = 1; i <= qint64(places.size()); ++i)
    if (places[size_t(i - 1)] != i)
      db::exec({"UPDATE DefaultPrinter SET SNO = ? WHERE SNO = ?", {i, places[size_t(i - 1)]}});
  tx.commit();
}

QString TypeWord(const QVariant& typ) {
  switch (typ.isNull() ? 0 : typ.toInt()) {
    case 0: return QStringLiteral("Dot Matrix");
    case 1: return QStringLiteral("Full Page");
    case 2: return QStringLiteral("Thermal");
    case 3: return QStringLiteral("PDF");
    case 4: return QStringLiteral("Temp");
    default: return QStringLiteral("Unknown");
  }
}

bool NextDefaultPrinter() {
  ProgramState& s = App();
  // With three printers and DefPrinterSNO at 3, place 4 has no row, so the search wraps to row 1.
  QSqlQuery r = db::exec({"SELECT PrinterName FROM DefaultPrinter WHERE SNO = ?", {s.DefPrinterSNO + 1}});
  QStringList next;
  while (r.next()) next << r.value(0).toString();
  if (next.size() == 1) {
    ++s.DefPrinterSNO;
    s.DefPrinterName = next.front();
    return true;
  }
  QSqlQuery first = db::exec({"SELECT PrinterName FROM DefaultPrinter WHERE SNO = ?", {1}});
  if (!first.next()) return false;
  s.DefPrinterSNO = 1;
  s.DefPrinterName = first.value(0).toString();
  return true;
}

void ChangeDefaultPrinter() {
  // NextDefaultPrinter changes the program state before the mark is written, so the old values are
  // kept for the catch block to put back.
  const int wasSno = App().DefPrinterSNO;
  const QString wasName = App().DefPrinterName;
  try {
    if (!HasRecords({"SELECT 1 FROM DefaultPrinter"})) return;
    if (!NextDefaultPrinter()) return;
    // A queued printer of another station, not installed here, leaves this
    // computer's default printer as it is; the mark still moves.
    if (report::findPrinter(App().DefPrinterName)) options::SetDefPrinter(App().DefPrinterName);
    MarkDefault(App().DefPrinterSNO);
    SetMainCaption(RetailerCaption());
  } catch (const db::Error& e) {
    App().DefPrinterSNO = wasSno;
    App().DefPrinterName = wasName;
    ui::MsgBox(e.message(), ui::Critical, QStringLiteral("Error"));
  }
}

QString RetailerCaption() { return caption("Retailer"); }
QString AdvTCaption() { return caption("AdvT"); }

void SetMainCaption(const QString& text) {
  if (frmMD* md = frmMD::instance()) md->SetCaption(text);
}

}  // namespace printerq
