#pragma once
#include <QDate>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/Rights.h"
#include "documents/DocumentKind.h"

class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class TitleBand;

// What every trade document window declares: its names and texts, and the
// rights its buttons need.
struct DocumentConfig {
  const char* objectName = "";
  const char* caption = "";            // window title
  const char* section = "";            // title band section
  Right saveRight{0}, reportRight{0};
  // The save's refusal of a document already saved; "": a kind that saves
  // whenever the Save button is enabled (a new one with its header alone).
  const char* alreadySaved = "Invoice is already saved.";
};
// The names and rights of a catalogued kind: caption and section its name,
// save and report rights from its rights section.
DocumentConfig ConfigFor(const documents::DocumentKind& k);

// The base of every trade document window (both the data-grid and the
// line-strip families): the title band; the window state; the header boxes
// every kind has (Text1 the first box of the header, Text4 the number, Text5
// the date, Label6 the saved mark); the keys F5 save, F4 save and print, F8
// print, F12 clear, End unlocks Text4, where Enter opens the typed number and
// Up / Down the neighbouring documents; the buttons Save (Command2), Print
// (Command3), Edit (Command4), Clear (Command5), Exit (Command1); opening a
// document by number and the save's refusal of a document already saved.
// A family fills in its lines area and the hooks.
class DocumentWindow : public QWidget {
  Q_OBJECT
 public:
  bool IsSaved = true;
  bool IsEditing = false;
  qint64 LastDocNo = 0;
  qint64 DocNo = 0;  // the number of the document on screen
  QDate DocDate;

  const DocumentConfig& documentConfig() const { return dcfg_; }
  TitleBand* titleBand() const { return band_; }

  // A new, empty document. byUser: the Clear or Edit of the user.
  void ClearAll(bool byUser = false);
  // Opens the stored document whose number is in Text4.
  void OpenNumber();
  // Opens document `no` as if typed into the number box (the Edit of a view
  // window).
  void OpenDocument(qint64 no);
  virtual void Save();
  virtual void SaveAndPrint();
  virtual void Print() = 0;

 protected:
  DocumentWindow(DocumentConfig cfg, QWidget* parent);
  // Builds the window (members call it at the end of their constructor):
  // title band, the body around the entry panel, buttons, then ClearAll.
  void setUp();

  // ---- hooks of the member ----
  // Places its boxes in the header (Text1, Text4, Text5, Label6 are made).
  virtual void buildHeader(QGridLayout* header) = 0;
  // The whole window body, given the entry panel (default: the panel).
  virtual QWidget* buildBody(QWidget* entryPanel) { return entryPanel; }
  // ClearAll's part for the member's own boxes and state.
  virtual void clearHeader() {}
  virtual qint64 nextDocNo() = 0;
  // Loads stored document `no`: header boxes and lines; the number of
  // lines, or nothing when there is no such document.
  virtual std::optional<int> loadDocument(qint64 no) = 0;
  // The save after the already-saved test: checks, question, write. True
  // when it saved.
  virtual bool saveDocument() = 0;
  // Whether the lines area holds typed lines a save would take (a new
  // document whose line was refused is still unsaved work, not "already
  // saved").
  virtual bool hasTypedLines() const { return false; }

  // ---- hooks of the family ----
  // The lines area under the header.
  virtual void buildLines(QVBoxLayout* panel) = 0;
  // Extra buttons after Edit.
  virtual void addButtons(QHBoxLayout*) {}
  // The key captions of the status bar.
  virtual QStringList keyHints() const;
  // ClearAll's part for the lines.
  virtual void clearLines(bool byUser) = 0;
  // After a document was opened (its lines loaded).
  virtual void afterOpen(int /*lines*/) {}
  // After a save.
  virtual void afterSave() {}
  // Focus to the lines (Escape in the number box).
  virtual void focusLines() = 0;

  // ---- for members and families ----
  void setMark(bool saved);
  void unlockNumber();
  // The keys every document window shares, from wherever they are pressed;
  // true when handled.
  bool documentKey(QKeyEvent* e);
  bool eventFilter(QObject* watched, QEvent* event) override;

  DocumentConfig dcfg_;
  TitleBand* band_ = nullptr;
  QLineEdit *Text1 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
  QLabel *Label6 = nullptr, *LbTitle = nullptr, *LbSec = nullptr, *LbDate = nullptr, *LbTime = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
              *Command1 = nullptr;

 private:
  bool numberKey(QKeyEvent* e);
  QWidget* buildEntryPanel();
  bool fresh_ = true;  // cleared, and nothing saved or opened since
};
