#pragma once
#include <QString>
#include <array>
#include <stdexcept>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

// Barcode price labels: up to three items, each with its number of copies,
// written as this computer's rows of General (one row per printed line of
// labels) and shown through one of five label layouts.
namespace labels {

enum class Design {
  FullPage,       // rptBC: three labels a line, A4
  SmallFonts,     // rptBarcode: four labels a line, A4
  ThermalSingle,  // rptBCThermal: one label a row, 80 mm roll
  ThermalDouble,  // rptTBC2: two labels a line, roll
  ThermalTriple,  // rptTBC3: three labels a line, roll (written as FullPage)
};

// What the label's caption line shows (Print Product Code, Print Price, and
// Code or Name).
struct CaptionChoice {
  bool showCode = false;
  bool showPrice = false;
  bool byCode = true;
};

struct Slot {
  QString code;    // as typed
  QString copies;  // the copies box; its number value, 0 when empty
};

struct Run {
  Design design = Design::FullPage;
  std::array<Slot, 3> items;  // the three label slots
  CaptionChoice caption;
};

// Why a run stopped before anything was written.
class Refused : public std::runtime_error {
 public:
  explicit Refused(const QString& message) : std::runtime_error(message.toStdString()), msg_(message) {}
  const QString& message() const { return msg_; }

 private:
  QString msg_;
};

// The items whose code is `typed` or whose name begins with it (its "%" and
// "_" matched as typed), by name: Code, Name, Cost (only `withCost`), STP,
// Qty. Walks the code and name indexes.
db::Query LabelItems(const QString& typed, bool withCost);

// The caption of an item's label ("AB12  Rs. 150", "Rs. 150", " "...); the
// price as the plain number, with only the decimals it has.
QString LabelCaption(const CaptionChoice& c, const QString& code, const QString& name, double stp);

// Replaces this computer's label rows with the run's, in one transaction.
// A code with no Stock row (except in ThermalSingle, which skips it) or with
// a character Code 39 cannot hold throws Refused naming it; db::Error on a
// failing statement. Either way the old rows stay as they were.
void WriteLabels(const Run& run);

// This computer's label rows, in the columns the design's layout binds.
db::Query LabelRows(Design d);

// The design's layout with its headings set: the heading text, shown only
// when `showHeading`.
report::Layout LabelLayout(Design d, const QString& heading, bool showHeading);

// The heading as the design prints it: trimmed, upper-cased but by the full
// page designs (rptBC and rptTBC3).
QString LabelHeading(Design d, const QString& typed);

}  // namespace labels
