/*
 * Writes stock, customer and invoice rows from the database as fixed-width text files and wires
 * the page controls that ask for them. RunExport calls one writer, which checks the code, gathers
 * the header and lines in memory through File and FixedLine, and touches the target file only in
 * commit(). A failure on the way comes back to RunExport as an exception and ends as a message.
 * The exports share the distributor code box, whose text is also stored when the box loses the
 * focus.
 */
#include "reports/distribution/DistSas.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>

#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "documents/ui/ReportFilters.h"
#include "platform/clock.h"
#include "platform/db/statement.h"
#include "platform/paths.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/distribution/DistPages.h"
#include "platform/numbers.h"

namespace sas {
namespace {

const char kStockHead[] =
    "DSTBID  CLDATE     PRDID     PRD                                                BATCHNO    CLBALANCE      "
    "INTRANSIT      SHORTAGE       EXPIRED";
const char kCustHead[] =
    "DSTBID  CUSTID     CUSTNAME                                           ADDRESS                                   "
    "         CT TOWNID           TOWN";
const char kInvHead[] =
    "DSTBID  DOCUMENTNO   DOCDATE    CUSTID     CT TOWNID           PRDID     PRD                                   "
    "             BATCHNO    PRICE        QUANTITY     BONUS        DISCOUNTAMNT NETAMOUNT    REASON";

// A number as its plain text: whole numbers without a fraction.
QString plain(const QVariant& v) {
  // Zero is replaced by 0.0 because a negative zero would print as "-0". Fifteen significant
  // digits drop trailing zeros, so 12.50 gives "12.5" and 40 gives "40".
  const double d = v.toDouble();
  return QString::number(d == 0 ? 0.0 : d, 'g', 15);
}
QString money(double d) { return FixedFigure(d, 2); }

// Holds one export in memory until commit(). When a query or FixedLine throws before that, the
// object is simply dropped and an earlier file stays as it was.
class File {
 public:
  File(const QString& code, const char* suffix, const char* header)
      : path_(Folder() + code + QLatin1String(suffix)) {
    if (!paths::makeDir(Folder())) throw Refused("The folder " + QDir::toNativeSeparators(Folder()) +
                                                     " cannot be made.", QStringLiteral("Error"));
    out_ += header;
    out_ += "\r\n";
  }
  void line(const std::vector<Field>& fields) {
    out_ += FixedLine(fields);
    out_ += "\r\n";
  }
  QString commit() {
    // QSaveFile writes to a temporary file and renames it over the target in commit(), so a failed
    // open or a short write, caught by comparing sizes, leaves the earlier file in place.
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly) || f.write(out_) != out_.size() || !f.commit())
      throw Refused(path_ + ": " + f.errorString(), QStringLiteral("Error"));
    return path_;
  }

 private:
  QString path_;
  QByteArray out_;
};

void checkCode(const QString& code) {
  if (!ValidCode(code))
    throw Refused(QStringLiteral("Distributor code must be up to 8 digits."), QStringLiteral("Distributor Code"));
}

}  // namespace

QByteArray FixedLine(const std::vector<Field>& fields) {
  QByteArray out;
  for (const Field& f : fields) {
    QString v = f.value;
    // A number cut short would still look valid: 1234567 in a width of 5 would read 12345. So it
    // throws, while text just loses its tail.
    if (v.size() > f.width) {
      if (f.number)
        throw Refused(QStringLiteral("%1 %2 does not fit in %3 characters.").arg(QLatin1String(f.name), v).arg(f.width),
                      QStringLiteral("Error"));
      v.truncate(f.width);
    }
    QByteArray bytes(f.width, ' ');
    // One UTF-16 unit gives one byte, which keeps the field at its exact width and the later
    // columns in place. "123" in a width of 8 becomes three digits and five spaces.
    for (int i = 0; i < v.size(); ++i) {
      const char16_t c = v.at(i).unicode();
      bytes[i] = c < 256 ? char(c) : '?';
    }
    out += bytes;
  }
  return out;
}

bool ValidCode(const QString& code) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{0,8}$"));
  // An empty code passes too, so a caller that needs one tests for it separately, as StoreOnLeave
  // does.
  return digits.match(code).hasMatch();
}

QString Folder() { return QDir(paths::documentsDir()).filePath(QStringLiteral("SAS")) + '/'; }

// The code is checked before it becomes part of a path. A company without stock rows still gets a
// file, holding just the header.
QString WriteStock(const QString& code, qint64 company) {
  checkCode(code);
  File file(code, "STOCK.txt", kStockHead);
  const QString today = Clock::today().toString(QStringLiteral("dd-MM-yyyy"));
  // A null on either side would make the whole sum null, hence COALESCE: Qty 10 with a null Bonus
  // exports 10.
  db::Statement r({"SELECT Code, Name, Batch, COALESCE(Qty, 0) + COALESCE(Bonus, 0) AS QT1 FROM Stock "
                   "WHERE CMP = ? ORDER BY Name, Code",
                   {company}});
  // The nameless one-character field keeps a gap after the date, which fills all ten of its
  // characters. The last three figures are constant zeros.
  while (r.next())
    file.line({{"DSTBID", 8, code},
               {"CLDATE", 10, today},
               {"", 1, QString()},
               {"PRDID", 10, r.value(0).toString()},
               {"PRD", 51, r.value(1).toString()},
               {"BATCHNO", 11, r.value(2).toString()},
               {"CLBALANCE", 15, plain(r.value(3)), true},
               {"INTRANSIT", 15, QStringLiteral("0"), true},
               {"SHORTAGE", 15, QStringLiteral("0"), true},
               {"EXPIRED", 1, QStringLiteral("0"), true}});
  return file.commit();
}

QString WriteCustomers(const QString& code) {
  checkCode(code);
  File file(code, "CUST.txt", kCustHead);
  // The inner join leaves out a customer whose AID has no row in Area. Typ 0 gives CT 01; anything
  // else, null included, gives 02.
  db::Statement r({"SELECT Customer.CID, Customer.Name, Customer.Address, "
                   "CASE WHEN Customer.Typ = 0 THEN '01' ELSE '02' END AS CT, Customer.AID, Area.Name "
                   "FROM Customer INNER JOIN Area ON Customer.AID = Area.AID ORDER BY Customer.CID"});
  while (r.next())
    file.line({{"DSTBID", 8, code},
               {"CUSTID", 11, plain(r.value(0)), true},
               {"CUSTNAME", 51, r.value(1).toString()},
               {"ADDRESS", 51, r.value(2).toString()},
               {"CT", 3, r.value(3).toString()},
               {"TOWNID", 17, plain(r.value(4)), true},
               {"TOWN", 51, r.value(5).toString()}});
  return file.commit();
}

QString WriteInvoices(const QString& code, const QString& companyItem, const QDate& from, const QDate& to) {
  checkCode(code);
  if (companyItem.trimmed().isEmpty())
    throw Refused(QStringLiteral("Select a company please."), QStringLiteral("Company ??"));
  const qint64 company = ItemId(companyItem.trimmed()).toLongLong();
  File file(code, "INV.txt", kInvHead);
  // The period narrows to its own lines; the company's items would walk
  // every line they were ever sold on (and a planner that misjudges how
  // many items the company holds takes that way), so "cmp + 0" keeps the
  // company from any index.
  db::Statement r({"SELECT InvNo, Dat, CID, AID, Code, Name, Batch, TP, Qty, Bon, TP * Qty * Disc / 100 AS Dsc, NET, "
                   "SaleType FROM SaleAndReturn WHERE Dat >= ? AND Dat <= ? AND cmp + 0 = ? "
                   "ORDER BY InvNo, Name, categ",
                   {from, to, company}});
  // The discount is worked on Qty without the bonus: TP 10, Qty 5 and Disc 4 give 10 * 5 * 4 / 100
  // = 2.00. Both end dates belong to the period.
  while (r.next())
    file.line({{"DSTBID", 8, code},
               {"DOCUMENTNO", 13, plain(r.value(0)), true},
               {"DOCDATE", 10, r.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"))},
               {"", 1, QString()},
               {"CUSTID", 11, plain(r.value(2)), true},
               {"CT", 2, QStringLiteral("01")},
               {"", 1, QString()},
               {"TOWNID", 17, plain(r.value(3)), true},
               {"PRDID", 10, r.value(4).toString()},
               {"PRD", 51, r.value(5).toString()},
               {"BATCHNO", 11, r.value(6).toString()},
               {"PRICE", 13, money(r.value(7).toDouble()), true},
               {"QUANTITY", 13, plain(r.value(8)), true},
               {"BONUS", 13, plain(r.value(9)), true},
               {"DISCOUNTAMNT", 13, money(r.value(10).toDouble()), true},
               {"NETAMOUNT", 13, money(r.value(11).toDouble()), true},
               {"REASON", 1, r.value(12).toString()}});
  return file.commit();
}

}  // namespace sas

// --- the page's part

namespace {

// Stores the distributor code when the box loses the focus holding one.
class StoreOnLeave : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Only watches: the event is passed on, so the box still handles losing the focus. The cast
  // relies on the filter being installed on a QLineEdit.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) {
      const QString code = static_cast<QLineEdit*>(watched)->text().trimmed();
      if (!code.isEmpty() && sas::ValidCode(code)) {
        // Qt does not support exceptions leaving an event handler, so a failed store has to end
        // here as a message.
        try {
          InfoSet(InfoCell::DistributorCode, code);
        } catch (const std::exception& ex) {
          ui::MsgBox(QString::fromUtf8(ex.what()), ui::Critical, QStringLiteral("Error"));
        }
      }
    }
    return QObject::eventFilter(watched, e);
  }
};

}  // namespace

void SasTab::BuildExports(QGridLayout* frame) {
  // Digits only, eight at most, typed or pasted.
  Text16->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), Text16));
  Text16->installEventFilter(new StoreOnLeave(Text16));
  QPushButton* stock = named::button(Frame28, "Command47", "Stock.txt");
  QPushButton* inv = named::button(Frame28, "Command48", "Inv.txt");
  QPushButton* cust = named::button(Frame28, "Command49", "Cust.txt");
  QPushButton* clear = named::button(Frame28, "Command46", "Clear");
  frame->addWidget(stock, 1, 0);
  frame->addWidget(inv, 1, 1);
  frame->addWidget(cust, 1, 2);
  frame->addWidget(clear, 1, 3);
  connect(stock, &QPushButton::clicked, this, &SasTab::ExportStock);
  connect(clear, &QPushButton::clicked, this, &SasTab::ExportStock);
  connect(inv, &QPushButton::clicked, this, &SasTab::ExportInvoices);
  connect(cust, &QPushButton::clicked, this, &SasTab::ExportCustomers);
}

// Runs one writer and reports the outcome. The message rebuilds the file name instead of using the
// returned path, so `what` must repeat the writer's own suffix: code 123 with INV.txt is announced
// as 123INV.txt.
void SasTab::RunExport(const std::function<QString()>& write, const char* what) {
  const QString code = Text16->text();
  try {
    write();
  } catch (const sas::Refused& r) {
    // Refused is a std::exception as well, so it must be caught first or its own title would be
    // lost.
    ui::MsgBox(r.text, ui::Critical, r.title);
    return;
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Error"));
    return;
  }
  ui::MsgBox(QDir::toNativeSeparators(sas::Folder()) + code + QLatin1String(what) +
                 QStringLiteral(" file generated and populated successfully."),
             ui::Information, QStringLiteral("File Completed"));
  ui::OpenWithDesktop(sas::Folder());
}

void SasTab::ExportStock() {
  RunExport([this] { return sas::WriteStock(Text16->text(), ItemId(Combo21->currentText().trimmed()).toLongLong()); },
            "STOCK.txt");
}

void SasTab::ExportInvoices() {
  // WriteInvoices refuses an empty company too; testing here first lets the focus go to the box
  // that needs filling.
  if (Combo21->currentText().trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Select a company please."), ui::Critical, QStringLiteral("Company ??"));
    Combo21->setFocus();
    return;
  }
  RunExport([this] { return sas::WriteInvoices(Text16->text(), Combo21->currentText(), dates->from(), dates->to()); },
            "INV.txt");
}

void SasTab::ExportCustomers() {
  RunExport([this] { return sas::WriteCustomers(Text16->text()); }, "CUST.txt");
}
