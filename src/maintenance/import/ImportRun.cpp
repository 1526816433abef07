/*
 * Runs the whole import from filled staging to a committed target. RunImport repairs and checks
 * the old tables, then opens one transaction, takes the ledger locks, empties the target and runs
 * the copying steps through runStep, which picks a replacement routine or the built-in field map.
 * Quantities and company serials are worked out afterwards from the copied rows. StepContext
 * carries the staging, options and progress display to each routine. An error thrown before the
 * final commit leaves the target as it was.
 */
#include "maintenance/import/ImportRun.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "core/StockProcs.h"
#include "documents/DocumentKind.h"
#include "maintenance/import/DataUpdate.h"
#include "maintenance/import/FieldMaps.h"
#include "maintenance/import/Staging.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "platform/db/database.h"

namespace import {

namespace {

// clang-format off
constexpr StepDef kSteps[] = {
    {Step::TransCompany, "TransCompany", "Step 2 of  14   (Companies..)", "Company", "sno=sno"},
    {Step::TransStock, "TransStock", "Step 1 of  14   (Stock Items..)", "stock", "Itemcode=itemcode"},
    {Step::TransArea, "TransArea", "Step 5 of  14   (Area  ..)", "Terr", "sNo=sNo"},
    {Step::TransCustomer, "TransCustomer", "Step 3 of  14   (Customers..)", "Customer", "AccNo=AccNo"},
    {Step::TransSupp, "TransSupp", "Step 4 of  14   (Suppliers..)", "Topay", "AccNo=AccNo"},
    {Step::TransSalesMan, "TransSalesMan", "Step 5 of  14   (Salesman  ..)", "", ""},
    {Step::TransInv, "TransInv", "Step 6 of  14   (Invoices  ..)", "InvPar", "Invno=Invno"},
    {Step::TransInvRet, "TransInvRet", "Step 7 of  14   (Return Invoices  ..)", "Invoice", "Ret>0"},
    {Step::TransPurch, "TransPurch", "Step 8 of  14   (Stock Purchase  ..)", "Stcard", "NBR=NBR"},
    {Step::TransPurchRet, "TransPurchRet", "Step 8 of  14   (Stock Purchase Return  ..)", "StockReturn", "NBR=NBR"},
    {Step::TransBank, "TransBank", "Step 9 of  14   (Bank Accounts  ..)", "Bank", "BSNO=BSNO"},
    {Step::TransExp, "TransExp", "Step 10 of  14   (Expenses  ..)", "Exp", "SNO=SNO"},
    {Step::TransSaleTrack, "TransSaleTrack", "Step 11 of  14   (Sale Track Record  ..)", "SaleTrack", "TP=TP"},
    {Step::TransYearRep, "TransYearRep", "Step 12 of  14   (Year Reports  ..)", "YearRep", "Yr=Yr"},
};
// clang-format on

std::map<Step, StepRoutine>& routines() {
  // Built on first use, so a routine can be registered during static initialisation without
  // depending on the order of source files. Nothing guards it against use from several threads.
  static std::map<Step, StepRoutine> r;
  return r;
}

// Each step gets a context of its own, so no progress count carries over from the step before.
void runStep(Step s, Staging& old, const ImportOptions& options, const ImportDisplay& display) {
  StepContext ctx(old, options, display);
  ctx.label(StepOf(s).label);
  auto it = routines().find(s);
  // An empty stored routine counts as none, which is how SetStepRoutine puts the field map back.
  if (it != routines().end() && it->second)
    it->second(ctx);
  else
    FieldMapRoutine(s)(ctx);
}

void stockQuantities(StepContext& ctx) {
  // The codes are read in full and the query closed before UpdateQty runs on the first of them.
  std::vector<QString> codes;
  {
    QSqlQuery q = db::exec({"SELECT Code FROM Stock ORDER BY Code"});
    while (q.next()) codes.push_back(q.value(0).toString());
  }
  ctx.start(qint64(codes.size()));
  for (const QString& code : codes) {
    UpdateQty(code);
    ctx.advance();
  }
}

// Numbers the items of each company from 1 by name, with the code settling equal names: Bolt, Nut
// and Washer of one company get 1, 2 and 3. The progress bar starts again for every company.
void companySerials(StepContext& ctx) {
  std::vector<qint64> companies;
  {
    QSqlQuery q = db::exec({"SELECT ID FROM Company ORDER BY ID"});
    while (q.next()) companies.push_back(q.value(0).toLongLong());
  }
  QSqlQuery set = db::prepare({"UPDATE Stock SET CmpSNO = ? WHERE Code = ?"});
  for (qint64 company : companies) {
    std::vector<QString> codes;
    {
      QSqlQuery q = db::exec({"SELECT Code FROM Stock WHERE CMP = ? ORDER BY Name, Code", {company}});
      while (q.next()) codes.push_back(q.value(0).toString());
    }
    ctx.start(qint64(codes.size()));
    qint64 n = 0;
    for (const QString& code : codes) {
      db::execPrepared(set, {++n, code});
      ctx.advance();
    }
  }
  // Catches items that the loop did not reach, those whose company is empty or absent from
  // Company, when they still have no serial.
  db::exec({"UPDATE Stock SET CmpSNO = 1 WHERE CmpSNO IS NULL"});
}

QString cellOf(const QSqlQuery& q, const QString& column) {
  const int i = q.record().indexOf(column);
  // Checked by hand so that a missing column ends the run with a clear message, not with an empty
  // header cell.
  if (i < 0) throw db::Error("The old table Info has no column " + column + ".");
  return q.value(i).toString();
}

}  // namespace

std::span<const StepDef> Steps() { return kSteps; }

const StepDef& StepOf(Step s) {
  for (const StepDef& d : kSteps)
    if (d.step == s) return d;
  // A step absent from the table gets the first entry, so a new step needs a row in kSteps to have
  // its own label and test.
  return kSteps[0];
}

void SetStepRoutine(Step s, StepRoutine routine) { routines()[s] = std::move(routine); }

void StepContext::label(const QString& text) const {
  if (display_.label) display_.label(text);
}

// Sets the count back to 0, so one routine may call it several times, as companySerials does.
void StepContext::start(qint64 maximum) {
  value_ = 0;
  maximum_ = maximum;
  if (display_.progress) display_.progress(value_, maximum_);
}

void StepContext::advance() {
  // The count is not held to the maximum. A routine that widened the maximum with `extra` must
  // make those further advances itself.
  ++value_;
  if (display_.progress) display_.progress(value_, maximum_);
}

void CopyHeader(Staging& old, int oldFileKind) {
  // The sort matters, because the rows are matched to the cells below by position and not by
  // number.
  QSqlQuery q = old.exec("Select * from Info where nbr=1 or  nbr=14 or  nbr=15 or  nbr=16 order by nbr ");
  const InfoCell cells[] = {InfoCell::BusinessName, InfoCell::OwnerName, InfoCell::BusinessAddress1,
                            InfoCell::BusinessContact};
  for (int i = 0; i < 4; ++i) {
    if (!q.next()) throw db::Error("The old table Info lacks one of its rows 1, 14, 15 and 16.");
    // For file kind 1 the first three rows are read from Vallu and the fourth, the contact, from
    // Vallu0; for other kinds all four come from Vallu0.
    const bool older = oldFileKind == 1 && i < 3;
    InfoSet(cells[i], cellOf(q, older ? "Vallu" : "Vallu0"));
  }
  InfoSet(InfoCell::BusinessAddress2, QStringLiteral("  "));
}

Outcome RunImport(Staging& old, const ImportOptions& options, const ImportDisplay& display) {
  const db::LongAct import;
  // The old side first: a refusal leaves the target as it was.
  AddOldUnitColumn(old);
  // Runs before FindDuplicates, so only the repeats it could not clear up stop the run.
  RemoveDuplicates(old);
  if (options.fullRun) {
    const Duplicates d = FindDuplicates(old);
    if (!d.items.empty()) {
      if (display.duplicates) display.duplicates(d);
      ui::MsgBox("Please Remove duplicates Code from stock", ui::Critical, "Duplicates");
    }
    // Both kinds of repeat are reported before the run stops, so the user can mend them in one go.
    if (d.customers > 0) ui::MsgBox("Please Remove duplicates AccNo from Customer", ui::Critical, "Duplicates");
    if (d.any()) return Outcome::Duplicates;
  }
  if (options.updateFirst) {
    DataUpdate(old);
    ui::MsgBox("Completed", ui::Information, "Changes");
  }
  // Missing codes stop the run only when their lines are to be kept; otherwise DelMissing removes
  // those lines below.
  if (options.fullRun && !options.deleteMissing && CountMissingCodes(old) > 0) {
    ui::MsgBox("You have Code Missing in Stock Table related to other Tables. Can not Transfer Data", ui::Critical,
               "Code Missing");
    return Outcome::MissingCodes;
  }
  if (display.label) display.label("Data Transfer in Progress .....");
  if (options.deleteMissing) DelMissing(old);

  // The message boxes in this function all come before this point, so none of them waits for the
  // user while the locks are held. The changes made to staging above are outside this transaction
  // and stay if the run fails.
  db::Transaction tx;
  // Every save takes its number series first, then the ledgers: holding them
  // all in that order, the run waits for saves under way and keeps new ones
  // out until it ends.
  for (const documents::DocumentKind& k : documents::AllKinds()) tx.lockSeries(documents::SeriesName(k.series));
  tx.lockSeries(kCustomerLedgerLock);
  tx.lockSeries(kSupplierLedgerLock);

  CalTask(old);
  CopyHeader(old, options.oldFileKind);
  if (options.fullRun) {
    for (const StepDef& s : kSteps) {
      // The salesman step names no old table to count, so it is skipped here and run by the next
      // line just before the invoices. It therefore runs only when the old data has invoices.
      // Other steps are passed over when their test counts no row.
      if (s.step == Step::TransSalesMan || old.RecCountOld(s.oldTable, s.test) <= 0) continue;
      if (s.step == Step::TransInv) runStep(Step::TransSalesMan, old, options, display);
      runStep(s.step, old, options, display);
    }
    // Comes after all copying steps, once the stock and its documents are in place. The masters
    // run has no such step.
    if (display.label) display.label("Step 13 of  14   (Stock Qty setting..)");
    StepContext ctx(old, options, display);
    stockQuantities(ctx);
  } else {
    // Kept in the same order as the full run, companies before stock and areas before customers. A
    // ticked master runs without the row test used above, so its routine must cope with an empty
    // old table.
    const std::pair<bool, Step> masters[] = {{options.companies, Step::TransCompany},
                                             {options.stock, Step::TransStock},
                                             {options.areas, Step::TransArea},
                                             {options.customers, Step::TransCustomer},
                                             {options.suppliers, Step::TransSupp}};
    for (const auto& [ticked, step] : masters)
      if (ticked) runStep(step, old, options, display);
  }
  if (display.label) display.label("Step 14 of  14   (Company Serial setting..)");
  StepContext ctx(old, options, display);
  // Needed in both kinds of run, and last, because the serials depend on the items and companies
  // already copied.
  companySerials(ctx);
  // Until this line nothing written since the transaction began is final, so any new step that
  // writes the target belongs above it.
  tx.commit();
  return Outcome::Completed;
}

}  // namespace import
