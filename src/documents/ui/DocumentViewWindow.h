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

 protected:
  // ---- hooks ----
  virtual void printDocument(qint64 /*no*/) {}
  // A member's header boxes for the number shown (found false: none).
  virtual void showHeader(qint64 /*no*/, bool /*found*/) {}
  // The export of the number shown (by default the grid as it stands).
  virtual void exportDocument();
  // Opens the entry window on stored number `no`; the window or nullptr.
  virtual QWidget* openForEdit(qint64 no);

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

 private:
  bool numberKey(QKeyEvent* e);
};
