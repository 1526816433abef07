#pragma once
#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

// The supplying firm's three text files: fixed-width lines, single-byte,
// each ending with CR LF, a header line first. Every value is left-aligned
// and padded to its width; a text too long is cut, a number too long stops
// the export. Files go to the folder SAS under the documents folder, named
// by the distributor code, and replace an earlier file only once whole.
namespace sas {

// An export that was not written; nothing on disk changed.
class Refused : public std::runtime_error {
 public:
  Refused(const QString& text, const QString& title)
      : std::runtime_error(text.toStdString()), text(text), title(title) {}
  QString text, title;
};

struct Field {
  const char* name;  // named when a number does not fit
  int width;
  QString value;
  bool number = false;
};

// One line of the fields (without CR LF) in Latin-1, other characters "?".
// Throws Refused when a number does not fit its width.
QByteArray FixedLine(const std::vector<Field>& fields);

// Blank or up to eight digits; anything else could name a file outside the
// folder.
bool ValidCode(const QString& code);

QString Folder();

// Each returns the path written. Throws Refused (a bad code, a value that
// does not fit, no company, a file that cannot be written) or db::Error.
QString WriteStock(const QString& code, qint64 company);
QString WriteInvoices(const QString& code, const QString& companyItem, const QDate& from, const QDate& to);
QString WriteCustomers(const QString& code);

}  // namespace sas
