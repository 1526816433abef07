/*
 * Handles the login's version stamp, old column names, required settings rows and start-of-day
 * step. The stamp is written as encoded text and read back through decoding and LeadingNumber, so
 * both directions must use the same coding.
 */
#include "core/Login.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/MachineFiles.h"
#include "platform/clock.h"
#include "platform/db/dialect.h"

namespace login {
namespace {
// A static inside a function exists from its first use, so registering works even during static
// initialisation.
std::function<void()>& cleanupStep() {
  static std::function<void()> step;
  return step;
}
}  // namespace

// Whatever follows the number is ignored: "5.28b" gives 5.28, and "-.5" gives -0.5.
double LeadingNumber(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
  const QRegularExpressionMatch m = re.match(text);
  return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

double ReadVersionStamp() {
  return LeadingNumber(DecodeBase64Text(ValText(InfoValue(InfoCell::DbVersionStamp)).trimmed()));
}

// Stamps compare as decimal numbers, so 5.3 is newer than 5.28.
bool IsNewerStamp() { return ReadVersionStamp() > VersionNumber(); }

void WriteVersionStamp() {
  InfoSet(InfoCell::DbVersionStamp, EncodeBase64Text(VersionText()));
}

// A column is renamed only while its old name exists, so repeated runs change nothing.
void RenameOldColumns() {
  const struct { const char* table; const char* from; const char* to; } renames[] = {
      {"Info", "Valu", "Vallu"}, {"PurchM", "Builty", "Buillty"}, {"PRetM", "Builty", "Buillty"}};
  for (const auto& r : renames)
    if (ColumnExists(r.table, r.from)) db::exec(db::Query::trusted(db::dialect::renameColumn(r.table, r.from, r.to)));
}

QString GetSQLVersion() {
  QString text;
  QSqlQuery q = db::exec(db::dialect::serverVersion());
  if (q.next()) text = q.value(0).toString();
  return db::dialect::versionTag(text);
}

void EnsureLoginInfoRows() {
  if (RecCount("Info", {"NBR = ?", {16}}) == 0)
    db::exec({"INSERT INTO Info (NBR, Details, Vallu) VALUES (?, ?, ?)",
              {16, "today", Clock::today().toString(App().ShortDateFormat)}});
  if (RecCount("Info", {"NBR = ?", {18}}) == 0)
    db::exec({"INSERT INTO Info (NBR, Details, Vallu) VALUES (?, ?, ?)", {18, "Signature Address", "C:\\Sig1.jpg"}});
}

void setStartOfDayCleanup(std::function<void()> step) { cleanupStep() = std::move(step); }
// Without a registered step this does nothing.
void RunStartOfDayCleanup() {
  if (cleanupStep()) cleanupStep()();
}

}  // namespace login
