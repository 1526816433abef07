/*
 * Turns the chosen items and their copy counts into rows of the General scratch table, and
 * supplies the query and layout that print them. WriteLabels comes first, then LabelRows reads the
 * rows back for the same design and LabelLayout gives the layout they bind to. The design ties
 * these together: labels per line, scratch columns, selected columns and text boxes must all
 * agree. Codes are checked before anything is stored, so a refusal leaves WriteLabels before the
 * rows are replaced.
 */
#include "printing/Labels.h"

#include <QSqlQuery>
#include <optional>
#include <vector>

#include "core/DataHelpers.h"
#include "core/TextValues.h"
#include "documents/ScratchRows.h"
#include "platform/db/dialect.h"
#include "platform/report/Barcode.h"
#include "printing/LabelLayouts.h"

namespace labels {

namespace {

struct Item {
  QString code, name;
  double stp = 0;
};

// Matches the whole code, not a beginning; a Null STP reads as 0.
std::optional<Item> stockItem(const QString& code) {
  QSqlQuery r = db::exec({"SELECT Code, Name, STP FROM Stock WHERE Code = ?", {code}});
  if (!r.next()) return std::nullopt;
  return Item{r.value(0).toString(), r.value(1).toString(), r.value(2).toDouble()};
}

// Labels a printed line holds.
int perLine(Design d) {
  switch (d) {
    case Design::SmallFonts: return 4;
    case Design::ThermalDouble: return 2;
    case Design::ThermalSingle: return 1;
    case Design::FullPage:
    case Design::ThermalTriple: return 3;
  }
  return 1;
}

// The General columns of a line: SNO, then barcode and caption of each
// label in order (the layout binds the same columns, SNO aside).
documents::ScratchRows scratch(Design d) {
  // Besides SNO each list holds two columns per label of perLine, so four labels a line need
  // eight. The same order is repeated in LabelRows, and the two must change together.
  switch (d) {
    case Design::SmallFonts: return documents::ScratchRows("General", "SNO, Des, A2, B2, C2, D2, E2, F2, G2", {"SNO"});
    case Design::ThermalDouble: return documents::ScratchRows("General", "SNO, F2, A2, B2, C2", {"SNO"});
    case Design::ThermalSingle: return documents::ScratchRows("General", "SNO, Typ, Des", {"SNO"});
    case Design::FullPage:
    case Design::ThermalTriple: break;
  }
  return documents::ScratchRows("General", "SNO, F2, A2, B2, C2, D2, E2", {"SNO"});
}

bool upperBarcode(Design d) { return d == Design::FullPage || d == Design::ThermalTriple || d == Design::ThermalDouble; }

}  // namespace

db::Query LabelItems(const QString& typed, bool withCost) {
  // Cost is the third column when asked for, which moves STP and Qty one place to the right.
  db::Query q(withCost ? db::Sql("SELECT Code, Name, Cost, STP, Qty FROM Stock WHERE Code = ? OR ")
                       : db::Sql("SELECT Code, Name, STP, Qty FROM Stock WHERE Code = ? OR "));
  q.appendTrusted(db::dialect::caselessLike("Name"));
  q.appendTrusted(" ORDER BY Name");
  // Bound in the order of the placeholders: the exact code first, then the pattern for names
  // beginning with the typed text.
  q.bind(typed);
  q.bind(LikeBeginning(typed));
  return q;
}

QString LabelCaption(const CaptionChoice& c, const QString& code, const QString& name, double stp) {
  // Up to 15 significant digits without trailing zeros, so 120.50 prints as "120.5".
  const QString price = QString::number(stp, 'g', 15);
  const QString shown = c.byCode ? code : name;
  // showCode turns on the item text, which is the code or the name as byCode says. For the name
  // "Soap" at 120.5 this gives "Soap  Rs. 120.5"; with both switches off the caption is a single
  // space.
  if (c.showCode && c.showPrice) return shown + QStringLiteral("  Rs. ") + price;
  if (c.showCode) return shown;
  if (c.showPrice) return QStringLiteral("Rs. ") + price;
  return QStringLiteral(" ");
}

namespace {

// Whether the barcode fits each barcode box of the design, at the finest
// bars a label printer prints.
bool fitsEveryBarcode(Design d, const QString& barcode) {
  // Measured on the design's real layout, so a changed box width or font size is taken into
  // account here too. The heading plays no part and is left empty.
  const report::Layout r = LabelLayout(d, QString(), false);
  for (const report::Control& c : r.detail().controls)
    if (c.font.family() == QLatin1String(report::kCode39Font) &&
        !report::code39Fits(barcode, c.rect.width(), c.font.pointSizeF()))
      return false;
  return true;
}

}  // namespace

void WriteLabels(const Run& run) {
  const Design d = run.design;
  const int k = perLine(d);
  documents::ScratchRows rows = scratch(d);
  qint64 line = 1;
  for (const Slot& slot : run.items) {
    const qint64 copies = WholeValue(Val(slot.copies));
    const QString code = slot.code.trimmed();
    // Single thermal labels are skipped by their copy count, the other designs by a blank code. In
    // those, a code with no copies is still checked but adds no rows.
    if (d == Design::ThermalSingle ? copies <= 0 : code.isEmpty()) continue;
    const std::optional<Item> item = stockItem(code);
    if (!item) {
      // An unknown code is passed over on single thermal labels, but stops the whole run on the
      // other designs.
      if (d == Design::ThermalSingle) continue;
      throw Refused(QStringLiteral("No item has the code %1. No label was printed.").arg(code));
    }
    if (const QChar bad = report::code39Refused(item->code); !bad.isNull())
      throw Refused(QStringLiteral("The code %1 has the character \"%2\", which a barcode cannot hold. No label was "
                                   "printed.")
                        .arg(item->code, bad));
    // The asterisks are Code 39's start and stop characters, without which a scanner does not
    // recognise the code. They take up width, so the fit is tested with them included.
    const QString barcode = QLatin1Char('*') + (upperBarcode(d) ? item->code.toUpper() : item->code) + QLatin1Char('*');
    if (!fitsEveryBarcode(d, barcode))
      throw Refused(QStringLiteral("The code %1 is too long for the barcodes of these labels. No label was printed.")
                        .arg(item->code));
    const QString caption = LabelCaption(run.caption, item->code, item->name, item->stp);
    QVariantList cells;
    for (qint64 i = 1; i <= copies; ++i) {
      cells << barcode << caption;
      // Three labels a line and 5 copies give two rows: one at i = 3 with six cells, one at i = 5
      // with four.
      if (i % k == 0 || i == copies) {
        // Every slot begins a line of its own; a part-filled line keeps its
        // later cells empty.
        rows.add(QVariantList{line++} + cells);
        cells.clear();
      }
    }
  }
  // Reached only when no slot was refused.
  rows.replace();
}

db::Query LabelRows(Design d) {
  const documents::ScratchRows rows = scratch(d);
  switch (d) {
    // SNO is left out of the selection but orders it, since the first text box must bind to the
    // first barcode.
    case Design::SmallFonts: return rows.select("Des, A2, B2, C2, D2, E2, F2, G2", "SNO");
    case Design::ThermalDouble: return rows.select("F2, A2, B2, C2", "SNO");
    case Design::ThermalSingle: return rows.select("Typ, Des", "SNO");
    case Design::FullPage:
    case Design::ThermalTriple: break;
  }
  return rows.select("F2, A2, B2, C2, D2, E2", "SNO");
}

QString LabelHeading(Design d, const QString& typed) {
  const QString t = typed.trimmed();
  // The three designs not named here print the heading in capitals.
  return d == Design::FullPage || d == Design::ThermalTriple ? t : t.toUpper();
}

report::Layout LabelLayout(Design d, const QString& heading, bool showHeading) {
  report::Layout r;
  switch (d) {
    case Design::FullPage: r = rptBC(); break;
    case Design::SmallFonts: r = rptBarcode(); break;
    case Design::ThermalSingle: r = rptBCThermal(); break;
    case Design::ThermalDouble: r = rptTBC2(); break;
    case Design::ThermalTriple: r = rptTBC3(); break;
  }
  // Sets every heading of the line alike, whether the layout has one LbName or several numbered
  // ones; barcode and caption boxes are left alone.
  for (report::Control& c : r.detail().controls)
    if (c.kind == report::Kind::Label && c.name.startsWith(QLatin1String("LbName"))) {
      c.caption = heading;
      c.visible = showHeading;
    }
  return r;
}

}  // namespace labels
