#pragma once
#include <QWidget>
#include <array>
#include <vector>

#include "core/Rights.h"
#include "documents/DocumentKind.h"

class FlexGrid;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QSqlQuery;
class QVBoxLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TitleBand;

// A column of the view's grid: an expression over the kind's stored lines
// (a column name as the schema spells it, or "Qty + Bon") and its heading.
struct ViewColumn {
  const char* expression;
  const char* heading;
  int width = 1000;  // twips
  // How the stored value shows: as stored, rounded to at most two decimals
  // ("0.13", "10.5"), in whole units, or with its two decimals ("0.00") at
  // any size. A figure column keeps the stored value in its cells, so the
  // export writes the stored figure.
  enum Shown { AsStored, TwoDecimals, Whole, Money } shown = AsStored;
  int align = 0;     // Qt alignment of its cells; 0: the grid's default
};

// A header box of a party view filled from a column of the header row.
struct ViewField {
  const char* box;      // "Text6"
  const char* column;   // "Buillty"
  const char* caption;  // "Builty No."
};

// A button of the view: its name and caption.
struct ViewButton {
  const char* name;
  const char* caption;
};

struct DocumentViewConfig {
  documents::DocumentKind kind;  // where its lines and numbers are stored
  const char* objectName = "";
  const char* caption = "";
  const char* section = "";      // title band section
  std::vector<ViewColumn> columns;  // in line order (SNO) of the number shown
  const char* entryWindow = "";  // registered name of the kind's entry window
  Right reportRight{0}, editRight{0};
  // The names and captions of the print, edit, export and close buttons,
  // and of the grid.
  std::array<ViewButton, 4> buttons = {
      {{"Command1", "&Print"}, {"Command2", "&Edit"}, {"Command3", "E&xcel"}, {"Command4", "&Close"}}};
  const char* gridName = "MSF";
  // Up shows a higher number (else a lower one); with skipGaps a step goes to
  // the neighbouring stored number, past any gap.
  bool upToHigher = false;
  bool skipGaps = false;

  // ---- party views: the purchase and return views ----
  // On: the party header (Text1 its code, Text2 its name, Text3 "Current
  // Balance:"), the header fields below, the totals under the grid (Label3
  // "Total", Label10 "Adv. Tax", Label11 "Grand Total") and the family's
  // ClearAll, ShowRecord and keys in Text4 (Enter shows the number typed,
  // Up / Down step by one, a number without lines shows the cleared window).
  bool partyView = false;
  const char* numberCaption = "No.";
  const char* partyCaption = "";
  std::vector<ViewField> fields;
  const char* totalHeading = "Net";  // the column whose stored values make the total
  bool itemCount = false;            // Label4 "Total Items : n"
  int printKey = 0, editKey = 0;     // keys in Text4 besides F8 (exit); 0 none
  bool selectNumberOnFocus = false;
  // The return views: Up / Down step by one between the lowest and highest
  // stored numbers and show the number only when it is stored
  // (storedNumber), else the document on show stays; Enter likewise.
  bool stopAtMissing = false;
  // The header of a document without lines is shown all the same.
  bool headerWithoutLines = false;
};
// A kind's view: its names, and its report and edit rights.
DocumentViewConfig ViewConfigFor(const documents::DocumentKind& k);

// The view windows of saved documents: a number box (Text4) where Enter
// shows the typed number and Up / Down the neighbouring ones, the date of the
// document shown (Text5), its lines in a read-only grid (MSF) of the kind's
// columns, and the buttons Print (Command1), Edit (Command2: the entry window
// opened on the number), Excel (Command3) and Close (Command4).
class DocumentViewWindow : public QWidget {
  Q_OBJECT
 public:
  // Opens on the last stored document; a member with header boxes shows it
  // again at the end of its constructor, so that showHeader runs.
  explicit DocumentViewWindow(DocumentViewConfig cfg, QWidget* parent = nullptr);

  qint64 DocNo = 0;      // the number shown
  qint64 LastDocNo = 0;  // the highest stored number

  const DocumentViewConfig& config() const { return cfg_; }
  FlexGrid* grid() const { return MSF; }

  // Shows document `no`; false (grid emptied) when there is no such number.
  bool ShowDocument(qint64 no);
  // The stored numbers' highest, again (after a save elsewhere).
  void Refresh();
  void PrintDocument();
  // Opens the entry window of the kind with the number shown; the window, or
  // nullptr when there is none.
  QWidget* EditDocument();
  void ExportGrid();
  // Up (higher true when the configuration steps Up to higher numbers) or
  // Down from the number in the box.
  void Step(bool higher);

  // ---- party views ----
  // Every box emptied, the balance "0", the date today, the number box on
  // the highest stored number ("0" for none); grid and totals untouched.
  void ClearAll();
  // Shows document `n`: the grid emptied and the totals zero, then its lines
  // (none: the window stays so), the total of their stored Net in whole
  // units, the header fields and the party. A failing read is shown once
  // and leaves the cleared window.
  void ShowRecord(qint64 n);
  // The neighbouring number, one up (next) or down, within the member's
  // bounds, shown after ClearAll; the cleared window when it has no lines.
  void ShowNext();
  void ShowPrev();

 protected:
  // The document number the number box holds; 0 for one the series cannot hold.
  qint64 typedNumber() const;
  // ---- hooks ----
  virtual void printDocument(qint64 /*no*/) {}
  // A member's header boxes for the number shown (found false: none).
  virtual void showHeader(qint64 /*no*/, bool /*found*/) {}
  // The export of the number shown (by default the grid as it stands).
  virtual void exportDocument();
  // Opens the entry window on stored number `no`; the window or nullptr.
  virtual QWidget* openForEdit(qint64 no);
  // Party views: the highest number Up steps to (by default the highest
  // stored one); before the header of a number with lines is read.
  virtual qint64 highestStep() const { return LastDocNo; }
  virtual void beforeHeader(qint64 /*n*/) {}
  // Party views: the header boxes and Label10 of document `n` (by default
  // the party, date, advance tax and the configured fields); may throw
  // db::Error.
  virtual void readHeader(qint64 n);
  // Return views: whether `n` may be shown (by default: it has lines).
  virtual bool storedNumber(qint64 n);

  bool eventFilter(QObject* watched, QEvent* event) override;

  DocumentViewConfig cfg_;
  TitleBand* band_ = nullptr;
  QLineEdit *Text4 = nullptr, *Text5 = nullptr;
  FlexGrid* MSF = nullptr;
  QProgressBar* PG = nullptr;
  // By role: print, edit, export, close (named as the configuration says).
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
  // Where a member adds its boxes: the header row, the body, the buttons.
  QGridLayout* header_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  QHBoxLayout* buttons_ = nullptr;
  // Party views: header boxes and totals.
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
  QLabel *Label3 = nullptr, *Label4 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
  // The captions of the totals: "Total", "Adv. Tax", "Grand Total".
  QLabel *Label2 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
  std::vector<QLineEdit*> fieldBoxes_;  // by cfg_.fields

 private:
  bool numberKey(QKeyEvent* e);
  bool partyKey(QKeyEvent* e);
  void buildParty();
  void emptyLines();
  void showLines(qint64 n, QSqlQuery& lines);
  void stepStored(bool next);
  bool isStored(qint64 n);
};
