#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "documents/DocumentKind.h"
#include "documents/WorkRows.h"
#include "platform/db/sql.h"
#include "platform/report/Layout.h"

namespace report {
class Preview;
}

// Customer orders (COM, CustomerOrder) and dummy invoices (InvDM,
// InvoiceDM): priced documents of a customer that move neither stock nor
// money. Their lines are typed into work rows (TempCO, TempDM, copied every
// 15 seconds to AutoSaveCO, AutoSaveDM); a save writes the header and the
// lines and nothing else. Callable without a window; values always bound.
namespace drafts {

// documents::Kind::CustomerOrder or documents::Kind::DummyInvoice.
using documents::Kind;

// The data-grid kind of the window's lines.
gridwork::Kind WorkKind(Kind k);

struct Header {
  std::optional<qint64> editing;  // the stored document being replaced
  QString rndt;                   // the document's key (20 characters)
  QDate dat;
  qint64 cid = 0;
  QString refNo;                  // blank is stored as "0"
};

// Saves the owner's finished work rows (Net set), each with its own SNO,
// under the header, through the one save path: header updated (an edit) or
// inserted with the number the database gives, lines replaced, the owner's
// work rows and timed copy deleted, all in one transaction. An older header
// without a key is given this one. The document's number. Throws
// documents::Refused (an edited document that is gone) or db::Error;
// nothing is written then.
qint64 Save(Kind k, const Header& h, const gridwork::Owner& owner);

struct Stored {
  qint64 number = 0;
  QString rndt;  // empty for an older header without a key
  QDate dat;
  qint64 cid = 0;
  QString refNo;
  std::vector<gridwork::Line> lines;  // by SNO
};
// The stored document, nothing when there is no such number.
std::optional<Stored> Load(Kind k, qint64 number);

// Whether a header with this number exists; with a key, whether it carries
// that key (an empty key: a header without one).
bool Exists(Kind k, qint64 number);
bool StoredUnderKey(Kind k, qint64 number, const QString& rndt);

// The customer lookup of both windows: CID, Name, Address, Balance (the
// stored one), Contact of the customers whose name begins with the text or
// whose CID is its number.
db::Query CustomerQuery(const QString& typed);

// ---- print ----------------------------------------------------------------
// What the print reads of a stored document besides its lines.
struct PrintHeading {
  bool shopHeading = false;        // PrintShopHeading
  QString warranty;                // the chosen note, empty for none
  int blankLines = 0;              // BlankLinesAfterInvoice
  QString businessName, address1, address2, contact;
  QString time;                    // the time printed
};
// The dot-matrix text of a stored document; empty when there is none.
QByteArray DotMatrixText(Kind k, qint64 number, const PrintHeading& p);
// The heading as the options and the program state give it now.
PrintHeading CurrentHeading();

// The laser layout of both kinds ("Purchase Report", "I N V O I C E") and
// its query: SNO, Code, Name, STP, qty, Bon, Disc, STax, Net, Batch of the
// stored lines by SNO.
report::Layout rptInvDM();
db::Query ReportQuery(Kind k, qint64 number);
// rptInvDM of a stored document with its customer, area, number and date,
// and the warranty footer of the options, shown through ShowReport.
// Throws db::Error or report::Error.
report::Preview* ShowDraftReport(Kind k, qint64 number);

// Print of the window: with the Dot Matrix printer kind the text goes to
// the port of DotMatrixPort, otherwise the report is shown. Nothing unless
// `number` names a stored document carrying `rndt`. True when something was
// printed. Throws db::Error, report::Error or rawport::Error.
bool Print(Kind k, qint64 number, const QString& rndt);

}  // namespace drafts
