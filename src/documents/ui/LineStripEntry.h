#pragma once
#include <optional>
#include <vector>

#include "documents/ItemLookup.h"
#include "documents/Posting.h"
#include "documents/WorkRows.h"
#include "documents/ui/DocumentWindow.h"

class FlexGrid;
class QLineEdit;
namespace ui {
class ColumnStrip;
}

// One box of the line strip and the work-table column it fills.
struct StripField {
  const char* name;         // the box, "Text7"
  const char* column;       // work-table column, "Qty"
  const char* heading;      // grid heading
  enum Type { Text, Whole, Decimal } type = Text;
  bool filled = false;      // set by the window (the item's name, the net): Enter passes over it
  int width = 1000;         // grid width, twips; 0: a hidden column (and box)
  const char* stored = nullptr;  // column of the stored lines; nullptr: the same, "": not stored
};

struct LineStripConfig : DocumentConfig {
  documents::DocumentKind kind;   // its work table holds the lines
  // The strip, left to right. The first box takes the item's code; a kind
  // names its code, batch, quantity and bonus boxes by the columns "code",
  // "Batch", "Qty", "Bon".
  std::vector<StripField> fields;
  bool newestOnTop = false;       // the last line entered is the grid's first row
  const char* totalColumn = "";   // the column computeTotals sums by default
  int minRows = 0;                // the grid keeps at least these rows (heading included)
  const char* snoBox = nullptr;   // a box left of the strip with the S.No of the line typed
  bool stripHeadings = true;      // a heading over each strip box
};

// Opens an empty place at `row` of a grid: every row from it down moves one
// down, from the bottom up (the last row's content is lost: add a row first
// when the grid is full), and every cell of the place gets `sno`.
void InsertRow(FlexGrid* grid, int row, const QString& sno);

// The line-strip document windows (purchases, returns, the sale invoice): a
// line is typed into a strip of boxes above a read-only grid (MSF); Enter on
// the last box finishes it, and it is written at once as one work row of the
// kind's work table. F3 or a double click loads a line back into the strip
// for edit; Del or F9 deletes one. The grid shows the lines with their S.No
// (their order of entry), newest on top or at the bottom. The save builds a
// documents::Document from the work rows and hands it to documents::Post.
class LineStripEntry : public DocumentWindow {
  Q_OBJECT
 public:
  // S.No of the line loaded back into the strip, 0 while a new line is typed.
  qint64 EditingLine = 0;
  double NetTotal = 0;

  const LineStripConfig& config() const { return cfg_; }
  FlexGrid* grid() const { return MSF; }
  QLineEdit* field(const QString& column) const;
  linework::Table workTable() const;
  std::vector<linework::Row> workLines() const;
  // The S.No of a grid row (from 1), 0 for none.
  qint64 lineAt(int gridRow) const;

  // Enter in a strip box.
  void EnterInStrip(int field);
  // The strip's line written as a work row (new or edited).
  bool FinishLine();
  void LoadLineForEdit(int gridRow);
  // Asks, then removes the line of a grid row.
  void DeleteLine(int gridRow);
  // Removes the line of a grid row without asking; false when nothing was
  // removed (no line there, a saved document, a failed write).
  bool RemoveLine(int gridRow);
  void ClearStrip();
  // Shows or hides a field's grid column, and with it its box and heading.
  void ShowField(const QString& column, bool shown);
  // The grid and the totals from the work rows.
  void RefreshLines();

 protected:
  explicit LineStripEntry(LineStripConfig cfg, QWidget* parent = nullptr);

  // ---- hooks ----
  // The found item into the strip. By default the boxes of the columns
  // Name, Batch, STP, TP, Cost, Retail, Stax take the stock row's values.
  virtual void takeItem(const items::Item& item);
  // Enter in the code box; true when the strip goes on to the next box
  // (by default: the one item found by code or name is taken).
  virtual bool lookupCode();
  // The document key that scopes the work rows (linework::Table::rndt);
  // empty: the owner's rows are the document's.
  virtual QString workKey() const { return {}; }
  // A grid cell's text for a field's stored value.
  virtual QString cellText(int field, const QVariant& value) const;
  // The grid column a strip box stands over (by default the grid holds the
  // S.No and then one column per field, in the strip's order).
  virtual int stripColumn(int field) const { return field + 1; }
  // Whether the item lookup finds a name anywhere in it (else beginning).
  virtual items::Match searchMatch() const { return items::OptionMatch(); }
  // The checks of a finished line; a refusal is shown and the strip stays.
  virtual std::optional<documents::Refusal> checkLine(const QVariantList& values) const;
  // The derived columns of a finished line (its net...), in place.
  virtual void completeLine(QVariantList& /*values*/) const {}
  // After each change of the lines: NetTotal (by default the sum of the
  // totalColumn over the lines); money rules come from documents/Money.
  virtual void computeTotals();
  // The header part of the document (columns, values, ledger post).
  virtual void fillDocument(documents::Document& doc) = 0;
  // The header boxes of stored document `no` (its lines are loaded by the
  // base).
  virtual void loadHeader(qint64 /*no*/) {}
  // The save's question; false stops it.
  virtual bool confirmSave();
  // The document of the work rows: lines with every stored column of the
  // strip, then fillDocument.
  virtual documents::Document buildDocument();

  // ---- the family's part of the document window ----
  void buildLines(QVBoxLayout* panel) override;
  QStringList keyHints() const override;
  void clearLines(bool byUser) override;
  void afterSave() override;
  void focusLines() override;
  bool saveDocument() override;
  std::optional<int> loadDocument(qint64 no) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The value of a column in a line's values, an invalid QVariant when the
  // strip has no such column.
  QVariant valueOf(const QVariantList& values, const QString& column) const;
  int indexOf(const QString& column) const;
  // The strip's boxes as the values of a line, by their field types; a
  // number is read by Val, as every check and total of the line reads it.
  QVariantList stripValues() const;
  // Every number of the strip within what an entry window takes (a whole
  // box: a quantity, a decimal box: an amount); else the message is shown,
  // the box has the focus and the answer is false. Enter in a later box
  // (`enteredIn`) while a box still holds the text it was refused for only
  // takes the focus back there: that message has been shown.
  bool numbersTaken(const QLineEdit* enteredIn = nullptr);
  gridwork::Owner owner() const { return gridwork::CurrentOwner(); }

  LineStripConfig cfg_;
  std::vector<QLineEdit*> boxes_;
  QLineEdit* snoBox_ = nullptr;
  // The strip of boxes over the grid's columns (the line strip Frame5).
  ui::ColumnStrip* strip_ = nullptr;
  FlexGrid* MSF = nullptr;

 private:
  // The box last refused by numbersTaken and the text it held then.
  const QLineEdit* refusedBox_ = nullptr;
  QString refusedText_;
  bool stripKey(int field, QKeyEvent* e);
  bool gridKey(QKeyEvent* e);
};
