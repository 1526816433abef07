/*
 * Runs the shared life of a document window: build, clear, open by number, save and print. setUp
 * builds the panel through the hooks of the derived class and ends in ClearAll, which every later
 * start goes through as well. OpenNumber clears first and then loads, so a failed load leaves an
 * empty window. IsSaved, fresh_ and the Save button decide together whether a save is accepted,
 * and LastDocNo bounds the Down key. Keys reach the window through the event filter on Text1 and
 * Text4.
 */
#include "documents/ui/DocumentWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/KeyFilters.h"
#include "platform/clock.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"

// The config keeps pointers to the kind's name and not copies, so the kind must outlive every
// window built from it. objectName and alreadySaved keep their defaults.
DocumentConfig ConfigFor(const documents::DocumentKind& k) {
  DocumentConfig c;
  c.caption = k.name;
  c.section = k.name;
  c.saveRight = k.section.SV;
  c.reportRight = k.section.Rpt;
  return c;
}

DocumentWindow::DocumentWindow(DocumentConfig cfg, QWidget* parent) : QWidget(parent), dcfg_(cfg) {
  setObjectName(dcfg_.objectName);
  setWindowTitle(dcfg_.caption);
}

// Kept out of the constructor because it calls pure virtual hooks, which reach the derived class
// only once its own constructor runs. ClearAll comes last since it writes to boxes and buttons
// made here, and its clearLines hook may then set the button rights anew.
void DocumentWindow::setUp() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand(dcfg_.section, this);
  LbTitle = band_->title();
  LbSec = band_->section();
  LbDate = band_->date();
  LbTime = band_->time();
  outer->addWidget(band_);
  outer->addWidget(buildBody(buildEntryPanel()), 1);
  Command2->setEnabled(HasRight(dcfg_.saveRight));
  Command4->setEnabled(HasRight(dcfg_.saveRight));
  Command3->setEnabled(HasRight(dcfg_.reportRight));
  ClearAll();
}

QStringList DocumentWindow::keyHints() const {
  return {"Save = F5", "Save + Print = F4", "Print Only = F8", "Clear = F12"};
}

QWidget* DocumentWindow::buildEntryPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("EntryPanel");
  auto* v = new QVBoxLayout(panel);
  Text1 = named::lineEdit(panel, "Text1");
  Text4 = named::lineEdit(panel, "Text4");
  // Read-only stops typing but not the event filter, so Enter, Up and Down work here before Edit
  // or End unlocks the box.
  Text4->setReadOnly(true);
  AttachKeyFilter(Text4, KeyFilterKind::Digit);
  Text5 = named::lineEdit(panel, "Text5");
  Text5->setReadOnly(true);
  Label6 = named::label(panel, "Label6", "S", 14, true);
  auto* header = new QGridLayout;
  buildHeader(header);
  v->addLayout(header);
  buildLines(v);

  StatusBar1 = new QStatusBar(panel);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  for (const QString& k : keyHints()) StatusBar1->addWidget(new QLabel(k, StatusBar1), 1);
  v->addWidget(StatusBar1);

  // The button bar is a frame of its own (Frame66), which the themes colour.
  auto* bar = new QFrame(panel);
  bar->setObjectName("Frame66");
  auto* buttons = new QHBoxLayout(bar);
  buttons->setContentsMargins(0, 0, 0, 0);
  Command2 = named::button(panel, "Command2", "&Save");
  Command3 = named::button(panel, "Command3", "&Print");
  Command4 = named::button(panel, "Command4", "&Edit");
  Command5 = named::button(panel, "Command5", "&Clear");
  Command1 = named::button(panel, "Command1", "E&xit");
  buttons->addStretch(1);
  for (QPushButton* b : {Command2, Command3, Command4}) buttons->addWidget(b);
  // The five standard buttons exist by now, so an override may rename them. Its own buttons land
  // between Edit and Clear.
  addButtons(buttons);
  for (QPushButton* b : {Command5, Command1}) buttons->addWidget(b);
  v->addWidget(bar);
  connect(Command2, &QPushButton::clicked, this, &DocumentWindow::Save);
  connect(Command3, &QPushButton::clicked, this, [this] { Print(); });
  connect(Command4, &QPushButton::clicked, this, [this] {
    // ClearAll has to run first: it writes the next number into Text4, which unlockNumber then
    // selects, so that typing replaces it.
    ClearAll(true);
    unlockNumber();
  });
  connect(Command5, &QPushButton::clicked, this, [this] {
    ClearAll(true);
    Text1->setFocus();
  });
  connect(Command1, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  for (QLineEdit* e : {Text1, Text4}) e->installEventFilter(this);
  return panel;
}

// ---- state --------------------------------------------------------------

void DocumentWindow::setMark(bool saved) {
  Label6->setText(saved ? "S" : "N");
  Label6->setStyleSheet(saved ? "color: #008000" : "color: #ff0000");
}

void DocumentWindow::unlockNumber() {
  Text4->setReadOnly(false);
  Text4->setFocus();
  Text4->selectAll();
}

// With nextDocNo() giving 58, DocNo becomes 58 and LastDocNo 57. An empty window counts as saved;
// fresh_ is what tells it apart from a document that really was stored.
void DocumentWindow::ClearAll(bool byUser) {
  Text1->clear();
  DocDate = Clock::today();
  Text5->setText(QLocale::c().toString(DocDate, QStringLiteral("dd-MMM-yyyy")));
  clearHeader();
  clearLines(byUser);
  Command2->setEnabled(HasRight(dcfg_.saveRight));
  DocNo = nextDocNo();
  Text4->setText(QString::number(DocNo));
  LastDocNo = DocNo - 1;
  IsEditing = false;
  IsSaved = true;
  fresh_ = true;
  setMark(true);
}

// ---- open, save ---------------------------------------------------------

void DocumentWindow::OpenNumber() {
  const QString typed = Text4->text();
  // a number the series cannot hold ("1e5", twenty nines) is no document
  const std::optional<qint64> no = BoxCode(typed, CodeColumn::Number);
  // ClearAll overwrites Text4 with the next number, which is why the typed text was read before it
  // and is put back after. When nothing loads, the window stays cleared with the typed text still
  // in the box.
  ClearAll();
  Text4->setText(typed);
  DocNo = no.value_or(0);
  const std::optional<int> lines = no ? loadDocument(*no) : std::nullopt;
  if (!lines) {
    ui::MsgBox("Record does not exist", ui::OkOnly | ui::Critical, "Record?");
    return;
  }
  IsEditing = true;
  fresh_ = false;
  afterOpen(*lines);
  // An opened document counts as unsaved, or Save would refuse it as already saved.
  IsSaved = false;
  setMark(false);
  Text4->setText(QString::number(*no));
  Text4->setFocus();
}

void DocumentWindow::OpenDocument(qint64 no) {
  Text4->setReadOnly(false);
  Text4->setText(QString::number(no));
  OpenNumber();
}

void DocumentWindow::Save() {
  // ClearAll sets IsSaved too, so a fresh window with typed lines is let through here. An empty
  // alreadySaved text turns the refusal off; the pointer is dereferenced and must not be null.
  if (*dcfg_.alreadySaved && IsSaved && !(fresh_ && hasTypedLines())) {
    ui::MsgBox(dcfg_.alreadySaved, ui::OkOnly | ui::Critical, "Already Saved");
    return;
  }
  if (!saveDocument()) return;
  fresh_ = false;
  IsSaved = true;
  setMark(true);
  Command2->setEnabled(false);
  // Asked again after the write, so that Down can reach the number just stored. The Save button
  // stays disabled until the next ClearAll.
  LastDocNo = nextDocNo() - 1;
  afterSave();
}

void DocumentWindow::SaveAndPrint() {
  // The print follows also when the save refused; without the reports
  // right F4 only saves.
  if (Command2->isEnabled()) Save();
  if (Command3->isEnabled()) Print();
}

// ---- keys ---------------------------------------------------------------

bool DocumentWindow::documentKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F5:
      if (Command2->isEnabled()) Save();
      return true;
    case Qt::Key_F4:
      SaveAndPrint();
      return true;
    case Qt::Key_F8:
      if (Command3->isEnabled()) Print();
      return true;
    case Qt::Key_F12:
      // the Clear button itself, with whatever a member adds to it (the
      // question before an unsaved document is dropped, its work rows)
      if (Command5->isEnabled()) Command5->click();
      return true;
    case Qt::Key_End:
      unlockNumber();
      return true;
    default:
      return false;
  }
}

bool DocumentWindow::numberKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OpenNumber();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // Up goes to the lower number and Down to the higher. With LastDocNo 57, a new window
      // showing 58 opens 57 on Up, while Down on 57 does nothing. Unreadable text counts as 0, so
      // Down then opens 1.
      const qint64 n = BoxCode(Text4->text(), CodeColumn::Number).value_or(0);
      const bool up = e->key() == Qt::Key_Up;
      if (up ? n > 1 : n < LastDocNo) {
        Text4->setText(QString::number(up ? n - 1 : n + 1));
        OpenNumber();
      }
      return true;
    }
    case Qt::Key_Escape:
      focusLines();
      return true;
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_End:
      return documentKey(e);
    default:
      return false;
  }
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (watched == Text4) return numberKey(e);
    if (watched == Text1) {
      switch (e->key()) {
        case Qt::Key_F5:
        case Qt::Key_F4:
        case Qt::Key_F12:
        case Qt::Key_End:
          return documentKey(e);
        default:
          return false;
      }
    }
  } else if (event->type() == QEvent::FocusIn && (watched == Text1 || watched == Text4)) {
    // Deferred to the next turn of the event loop, because the mouse press that brings the focus
    // would otherwise place the cursor and drop the selection.
    QTimer::singleShot(0, static_cast<QLineEdit*>(watched), &QLineEdit::selectAll);
  }
  return QWidget::eventFilter(watched, event);
}
