/*
 * Supplies old-format tables as plain data and loads such tables into staging without a file in
 * between. Sample builds a small linked set whose rows are matched to columns by position, and
 * Find and Remove let a test alter that set before use. FillStaging then converts each value to
 * the kind its staging column expects, between one begin and one commit. The same tables can also
 * go to the file writer, so both routes can start from equal data.
 */
#include "support/OldFile.h"

#include <QDateTime>

#include "maintenance/import/Staging.h"

namespace oldfile_test {

using jet::Type;

void FillStaging(Staging& staging, const std::vector<jet::Table>& tables) {
  staging.begin();
  for (const jet::Table& t : tables) {
    std::vector<Staging::Column> cols;
    for (const jet::Column& c : t.columns) {
      // Text is the starting value, so the Text case below has nothing to set.
      Staging::Kind k = Staging::Kind::Text;
      switch (c.type) {
        case Type::Byte:
        case Type::Int:
        case Type::Long:
        case Type::Counter: k = Staging::Kind::Whole; break;
        case Type::Single:
        case Type::Double: k = Staging::Kind::Real; break;
        case Type::Date: k = Staging::Kind::Date; break;
        case Type::Ole: k = Staging::Kind::Binary; break;
        case Type::Text: break;
      }
      // Counter and Long both become Whole, so the last member is what keeps the counter property.
      cols.push_back({c.name, k, c.type == Type::Counter});
    }
    QSqlQuery ins = staging.createTable(t.name, cols);
    for (const QVariantList& r : t.rows) {
      // Gets exactly one value per column whatever the length of the source row, so the insert's
      // values stay lined up with its columns.
      QVariantList values;
      for (size_t i = 0; i < cols.size(); ++i) {
        const QVariant v = int(i) < r.size() ? r[int(i)] : QVariant();
        // Ole columns give Null whatever the row holds. An empty text becomes Null too, as with
        // Batch in the sample invoice lines, while a zero number stays zero.
        if (!v.isValid() || v.isNull() || cols[i].kind == Staging::Kind::Binary ||
            (cols[i].kind == Staging::Kind::Text && v.toString().isEmpty())) {
          values << QVariant();
          continue;
        }
        switch (cols[i].kind) {
          case Staging::Kind::Whole: values << v.toLongLong(); break;
          case Staging::Kind::Real: values << v.toDouble(); break;
          // A bare date is taken as midnight of that day before it is turned into staging's text
          // form.
          case Staging::Kind::Date:
            values << Staging::dateText(v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                                       : v.toDateTime());
            break;
          default: values << v.toString(); break;
        }
      }
      staging.insertRow(ins, values);
    }
  }
  staging.commit();
}

// Rows may be shorter than their column list, and the columns left over are then Null. Values
// carry no names, so inserting or moving a column means changing each row of that table as well.
std::vector<jet::Table> Sample() {
  std::vector<jet::Table> t;
  // Rows 1, 14, 15 and 16 hold a different text in each column, so reading the wrong column shows
  // in the result. Row 20 has the same text in all three.
  t.push_back({"Info",
               {{"Nbr", Type::Long}, {"Valu", Type::Text, 250}, {"Vallu", Type::Text, 250}, {"Vallu0", Type::Text, 250}},
               {{1, "old name", "Medico Traders", "Medico Traders 0"},
                {14, "old owner", "Imran Ali", "Imran Ali 0"},
                {15, "old address", "12 Mall Road", "12 Mall Road 0"},
                {16, "old phone", "042-111", "042-222"},
                {20, "other", "other", "other"}}});
  t.push_back({"Company",
               {{"SNO", Type::Long}, {"Name", Type::Text}, {"Address", Type::Text}},
               {{1, "Alpha Pharma", "Lahore"}, {2, "Beta Labs", "Karachi"}}});
  // The rows stop after COMP, so Batch and the columns behind it are Null. CMP and COMP hold 1 or
  // 2, both of which exist as SNO in Company.
  t.push_back({"stock",
               {{"ItemCode", Type::Text, 20},
                {"ItemName", Type::Text},
                {"Perpr", Type::Double},
                {"TradePrice", Type::Double},
                {"Stax", Type::Single},
                {"Stock", Type::Long},
                {"OpStock", Type::Long},
                {"CMP", Type::Long},
                {"COMP", Type::Long},
                {"Batch", Type::Text, 20},
                {"Bonus", Type::Long},
                {"OPBonus", Type::Long},
                {"Disc", Type::Double},
                {"Retail", Type::Double},
                {"Grop", Type::Text, 10},
                {"Pack", Type::Double},
                {"Cdisc", Type::Double},
                {"STP", Type::Double}},
               {{"A1", "Panadol", 10.0, 12.5, 0.1, 5, 5, 1, 1},
                {"B2", "Arinac", 20.0, 22.0, 0.0, 3, 3, 1, 1},
                {"C3", "Brufen", 30.0, 33.0, 0.0, 7, 7, 2, 2}}});
  // Terr is 3 and 4 here, while the Terr table has only SNO 1 and 2.
  t.push_back({"Customer",
               {{"AccNo", Type::Long}, {"Name", Type::Text}, {"Terr", Type::Long}, {"Address", Type::Text},
                {"Balance", Type::Double}},
               {{1, "Shifa Store", 3, "Mall Road", 0.0}, {2, "City Pharmacy", 4, "Canal Road", 0.0}}});
  t.push_back({"Topay",
               {{"AccNo", Type::Long}, {"Name", Type::Text}, {"AMT", Type::Double}},
               {{1, "Alpha Distributors", 0.0}, {2, "Beta Agency", 0.0}}});
  t.push_back({"Terr", {{"SNO", Type::Long}, {"Area", Type::Text}}, {{1, "North"}, {2, "South"}}});
  // A table with columns but no rows, so it exists in staging or in the file and holds nothing.
  t.push_back({"Saleman", {{"SID", Type::Long}, {"Name", Type::Text}, {"Address", Type::Text}}, {}});
  // AccNo 1 exists among the customers; 9 is in neither Customer nor Topay. Bal is debit less
  // credit: 0 - 100 = -100.
  t.push_back({"AccDet",
               {{"AccNo", Type::Long}, {"Dat", Type::Date}, {"INVno", Type::Long}, {"Credit", Type::Double},
                {"NBR", Type::Long}, {"Detail", Type::Text}, {"Curramt", Type::Double}, {"Debit", Type::Double},
                {"Bal", Type::Double}},
               {{1, QDate(2015, 3, 1), 1, 100.0, 1, "Receipt", 0.0, 0.0, -100.0},
                {9, QDate(2015, 3, 2), 2, 50.0, 2, "Receipt", 0.0, 0.0, -50.0}}});
  // Not the column order of AccDet: there is no INVno, and Debit comes before Detail. AccNo 8 is
  // in neither Customer nor Topay.
  t.push_back({"PartyDet",
               {{"AccNo", Type::Long}, {"Dat", Type::Date}, {"NBR", Type::Long}, {"Debit", Type::Double},
                {"Detail", Type::Text}, {"Curramt", Type::Double}, {"Credit", Type::Double}, {"Bal", Type::Double}},
               {{2, QDate(2015, 3, 1), 1, 70.0, "Payment", 0.0, 0.0, 70.0},
                {8, QDate(2015, 3, 2), 2, 10.0, "Payment", 0.0, 0.0, 10.0}}});
  // Invoice 1 belongs to customer 2, whose name it repeats; AccNo 7 of invoice 2 has no customer
  // row. Both numbers have a line in Invoice.
  t.push_back({"InvPar",
               {{"Invno", Type::Long}, {"AccNo", Type::Long}, {"Dat", Type::Date}, {"SID", Type::Long},
                {"Name", Type::Text}, {"InvTime", Type::Text, 20}, {"Terr", Type::Long}},
               {{1, 2, QDate(2015, 3, 1), 0, "City Pharmacy", "10:15", 4},
                {2, 7, QDate(2015, 3, 2), 0, "Walk in", "11:20", 0}}});
  t.push_back({"Invoice",
               {{"Invno", Type::Long}, {"ItemCode", Type::Text, 20}, {"ItemName", Type::Text}, {"Qty", Type::Long},
                {"Ret", Type::Long}, {"Perpr", Type::Double}, {"NBR", Type::Long}, {"Batch", Type::Text, 20},
                {"TradePrice", Type::Double}, {"Bonus", Type::Long}, {"Disc", Type::Double}, {"Stax", Type::Double},
                {"Per", Type::Double}, {"BonRet", Type::Long}},
               {{1, "A1", "Panadol", 2, 0, 10.0, 1, "", 12.5, 0, 0.0, 0.0, 10.0, 0},
                {2, "B2", "Arinac", 1, 0, 20.0, 1, "", 22.0, 0, 0.0, 0.0, 20.0, 0}}});
  // Shared by STCard and StockReturn, which each take a copy. Party is text here, although the
  // AccNo it matches in Topay is a number.
  const std::vector<jet::Column> stockLines = {
      {"NBR", Type::Long},     {"ItemCode", Type::Text, 20}, {"ItemName", Type::Text}, {"Party", Type::Text},
      {"Qty", Type::Long},     {"SNO", Type::Long},          {"Dat", Type::Date},      {"Name", Type::Text},
      {"Batch", Type::Text, 20}, {"TP", Type::Double},       {"STP", Type::Double},    {"Stock", Type::Long},
      {"Bonus", Type::Long},   {"Disc", Type::Double},       {"Stax", Type::Double},   {"Per", Type::Double},
      {"Total", Type::Double}};
  // Party "1" is Alpha Distributors in Topay, while "5" has no row there. Total is quantity times
  // rate: 10 * 10 = 100 and 4 * 30 = 120.
  t.push_back({"STCard",
               stockLines,
               {{1, "A1", "Panadol", "1", 10, 1, QDate(2015, 2, 1), "Alpha Distributors", "", 10.0, 12.5, 10, 0, 0.0,
                 0.0, 10.0, 100.0},
                {2, "C3", "Brufen", "5", 4, 1, QDate(2015, 2, 2), "Gone", "", 30.0, 33.0, 4, 0, 0.0, 0.0, 30.0,
                 120.0}}});
  // Adds two columns to STCard alone, and its rows leave them Null. The reference must not be used
  // after the next push_back, which can move the tables.
  jet::Table& stcard = t.back();
  stcard.columns.push_back({"FST", Type::Single});
  stcard.columns.push_back({"FCST", Type::Single});
  t.push_back({"StockReturn",
               stockLines,
               {{1, "C3", "Brufen", "2", 1, 1, QDate(2015, 2, 3), "Beta Agency", "", 30.0, 33.0, 1, 0, 0.0, 0.0, 30.0,
                 30.0}}});
  // Only the first row matches on both sides: AccNo 5 is not among the customers, and Z9 is not a
  // stock code.
  t.push_back({"SaleTrack",
               {{"AccNo", Type::Long}, {"ItemCode", Type::Text, 20}, {"TP", Type::Double}, {"Disc", Type::Double},
                {"Dat", Type::Date}},
               {{1, "A1", 12.0, 0.0, QDate(2015, 3, 1)}, {5, "A1", 12.0, 0.0, QDate(2015, 3, 1)},
                {1, "Z9", 9.0, 0.0, QDate(2015, 3, 1)}}});
  return t;
}

// The pointer leads into the vector, so adding or removing tables can make it invalid.
jet::Table* Find(std::vector<jet::Table>& tables, const QString& name) {
  for (jet::Table& t : tables)
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

// Takes out each table whose name matches and does nothing when there is none.
void Remove(std::vector<jet::Table>& tables, const QString& name) {
  std::erase_if(tables, [&](const jet::Table& t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
}

}  // namespace oldfile_test
