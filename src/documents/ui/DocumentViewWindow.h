#pragma once
#include <QWidget>
#include <vector>

#include "core/Rights.h"
#include "documents/DocumentKind.h"

class FlexGrid;
class QKeyEvent;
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
};

struct DocumentViewConfig {
  documents::DocumentKind kind;  // where its lines and numbers are stored
  const char* objectName = "";
  const char* caption = "";
  const char* section = "";      // title band section
  std::vector<ViewColumn> columns;  // in line order (SNO) of the number shown
  const char* entryWindow = "";  // registered name of the kind's entry window
  Right reportRight{0}, editRight{0};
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

 protected:
  // ---- hooks ----
  virtual void printDocument(qint64 /*no*/) {}
  // A member's header boxes for the number shown (found false: none).
  virtual void showHeader(qint64 /*no*/, bool /*found*/) {}

  bool eventFilter(QObject* watched, QEvent* event) override;

  DocumentViewConfig cfg_;
  TitleBand* band_ = nullptr;
  QLineEdit *Text4 = nullptr, *Text5 = nullptr;
  FlexGrid* MSF = nullptr;
  QProgressBar* PG = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;

 private:
  bool numberKey(QKeyEvent* e);
};
