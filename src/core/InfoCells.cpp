/*
 * Maps each named setting to a row number and column of Info, and reads or writes it through that
 * one mapping. Reads go through InfoValue, whose result the other readers turn into text, a
 * number, an emptiness test or picture bytes. Writes are single UPDATE statements, so they change
 * rows that exist and never create one. Nothing is cached: each read queries the database and sees
 * what other stations have saved.
 */
#include "core/InfoCells.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "platform/db/statement.h"

// The only place that ties a setting to its cell. Moving an entry makes existing databases read
// another cell for it, so a new setting needs a pair no other case returns.
InfoCellPlace InfoPlace(InfoCell cell) {
  switch (cell) {
    case InfoCell::BusinessName: return {1, "Vallu"};
    case InfoCell::ClosingFolder: return {1, "Valu2"};
    case InfoCell::BusinessAddress1: return {2, "Vallu"};
    case InfoCell::AlertDuplicatePurchItem: return {2, "Valu2"};
    case InfoCell::BusinessAddress2: return {3, "Vallu"};
    case InfoCell::UseEndNote: return {3, "Valu2"};
    case InfoCell::BusinessContact: return {4, "Vallu"};
    case InfoCell::EndNoteText: return {4, "Valu2"};
    case InfoCell::DistributorCode: return {4, "Valu3"};
    case InfoCell::OwnerName: return {5, "Vallu"};
    case InfoCell::EndNoteImagePath: return {5, "Valu2"};
    case InfoCell::EndNoteImage: return {5, "Picture"};
    case InfoCell::ItemSearchAnywhere: return {6, "Valu2"};
    case InfoCell::SendSmsToCustomers: return {7, "Vallu"};
    case InfoCell::SchemaLevel: return {7, "Valu2"};
    case InfoCell::UpdateStamp: return {26, "Valu3"};
    case InfoCell::SearchOnEmptyCode: return {8, "Vallu"};
    case InfoCell::BackupFolder: return {8, "Valu2"};
    case InfoCell::FocusQty: return {9, "Vallu"};
    case InfoCell::AdminPassword: return {9, "Valu2"};
    case InfoCell::StockCopyDate: return {10, "Vallu"};
    case InfoCell::LabelShowBusiness: return {10, "Valu2"};
    case InfoCell::LabelShowCode: return {11, "Valu2"};
    case InfoCell::LabelShowPrice: return {12, "Valu2"};
    case InfoCell::LabelPrintMode: return {13, "Valu2"};
    case InfoCell::LabelColumns: return {14, "Vallu"};
    case InfoCell::BackTileNo: return {14, "Valu2"};
    case InfoCell::SmsMode: return {14, "Valu3"};
    case InfoCell::LabelBusinessName: return {15, "Valu2"};
    case InfoCell::SmsPhoneUser: return {15, "Valu3"};
    case InfoCell::LastCleanupDate: return {16, "Vallu"};
    case InfoCell::LabelCaptionField: return {16, "Valu2"};
    case InfoCell::SmsPhonePassword: return {16, "Valu3"};
    case InfoCell::ShortItemWindow: return {17, "Vallu"};
    case InfoCell::ShortItemUnit: return {17, "Details"};
    case InfoCell::PurchPayMode: return {17, "Valu2"};
    case InfoCell::SmsPhoneIP: return {17, "Valu3"};
    case InfoCell::SignaturePath: return {18, "Vallu"};
    case InfoCell::LoadCodesInSerial: return {18, "Valu2"};
    case InfoCell::SmsBrandName: return {18, "Valu3"};
    case InfoCell::SignatureImage: return {18, "Picture"};
    case InfoCell::DbVersionStamp: return {19, "Valu2"};
    case InfoCell::SmsApiPassword: return {19, "Valu3"};
    case InfoCell::ClosingLogFile: return {20, "Vallu"};
    case InfoCell::SmsApiText: return {20, "Valu3"};
    case InfoCell::UseTrackRate: return {21, "Vallu"};
    case InfoCell::ApplyAdvTaxDefault: return {21, "Valu2"};
    case InfoCell::SmsApiUrl: return {21, "Valu3"};
    case InfoCell::FilerTaxRate: return {22, "Valu2"};
    case InfoCell::ProfitPassword: return {23, "Vallu"};
    case InfoCell::NonFilerTaxRate: return {23, "Valu2"};
    case InfoCell::AllowBonusNoQty: return {23, "Valu3"};
    case InfoCell::LogoImage: return {24, "Picture"};
  }
  // Reached only by a value outside the cases above; row number 0 belongs to no setting, and the
  // column name still keeps the SQL well formed.
  return {0, "Vallu"};
}

namespace {
// The column names are fixed by InfoPlace, never by a caller.
QString col(InfoCell cell) { return QString::fromLatin1(InfoPlace(cell).column); }
}  // namespace

// The column name is put into the SQL text because a placeholder can stand only for a value; the
// row number is bound. A lost connection is thrown on to the caller, also through the readers
// built on this one, while another database error comes back as an invalid QVariant.
QVariant InfoValue(InfoCell cell) {
  try {
    db::Statement r(Query::trusted("SELECT " + col(cell) + " FROM Info WHERE NBR = ?", {InfoPlace(cell).nbr}));
    if (!r.next()) return 0;
    return r.value(0);
  } catch (const db::ConnectionLost&) {
    throw;  // a setting the server could not give is not an empty one
  } catch (const db::Error&) {
    return QVariant();
  }
}

QString InfoGet(InfoCell cell) { return ValText(InfoValue(cell)); }

double InfoNum(InfoCell cell) {
  // Like reading a number off the front of the text: "12 days" is 12, "x" is 0.
  static const QRegularExpression lead(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))");
  const QVariant v = InfoValue(cell);
  // Only text needs the pattern; other types, such as the integer 0 of a missing row, convert
  // directly.
  if (v.typeId() != QMetaType::QString) return ValNum(v);
  // The match stops at the first character that cannot continue the number: "-3.75%" gives -3.75,
  // ".5 kg" gives 0.5, but "1,200" gives 1.
  const auto m = lead.match(v.toString());
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

bool InfoIsEmpty(InfoCell cell) {
  const QVariant v = InfoValue(cell);
  // A failed read counts as empty too, so true does not prove that the cell was read.
  if (!v.isValid()) return true;
  return v.isNull() || v.toString().trimmed().isEmpty();
}

void InfoSet(InfoCell cell, const QVariant& value) {
  db::exec(Query::trusted("UPDATE Info SET " + col(cell) + " = ? WHERE NBR = ?", {value, InfoPlace(cell).nbr}));
}

// Test and write are one statement, so a value another station saves just before it is kept rather
// than overwritten. A cell holding two blanks takes the default; one holding "0" stays as it is.
void InfoSetDefault(InfoCell cell, const QVariant& value) {
  const QString c = col(cell);
  db::exec(Query::trusted("UPDATE Info SET " + c + " = ? WHERE NBR = ? AND (" + c + " IS NULL OR TRIM(" + c +
                              ") = '')",
                          {value, InfoPlace(cell).nbr}));
}

// A Null cell and a failed read both give an empty array, so a caller cannot tell them apart here.
QByteArray InfoPicture(InfoCell cell) { return InfoValue(cell).toByteArray(); }

// Bytes and length change in one statement, so no reader finds a new picture with the old length.
// FileLength belongs to the row, not to the cell, so this is for Picture cells only; an empty
// array stores length 0.
void InfoSetPicture(InfoCell cell, const QByteArray& bytes) {
  db::exec(Query::trusted("UPDATE Info SET " + col(cell) + " = ?, FileLength = ? WHERE NBR = ?",
                          {bytes, bytes.size(), InfoPlace(cell).nbr}));
}
