/*
 * Shows stored documents read-only, one number at a time, in a grid with a few header boxes, and
 * offers print, edit, export and close. A DocumentViewConfig supplies the tables, column
 * expressions, rights and key choices. The window then works in one of two modes: plain views go
 * from Text4 through numberKey and Step to ShowDocument, while party views go through partyKey to
 * ShowRecord, which fills lines, totals and party boxes. Both modes share Text4, DocNo, LastDocNo
 * and the grid MSF. Queries put only configured names into the SQL text and bind the document
 * number or party code.
 */
#include "documents/ui/DocumentViewWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/Rounding.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/FlexExcel.h"
#include "platform/clock.h"
#include "documents/ui/DocumentWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"
#include "platform/numbers.h"

namespace {

// The table that numbers a kind's documents, and its number column.
QString numberTable(const documents::DocumentKind& k) {
  // An empty headerTable means the kind has no separate header, so its numbers and dates are read
  // from the lines table. The test reads the first character, so headerTable must point to a
  // string, even an empty one.
  return QString::fromLatin1(*k.headerTable ? k.headerTable : k.linesTable);
}

}  // namespace

// Fills in what follows from the kind alone: the name serves as both window caption and band text,
// and the section's Rpt and Edt rights become the print/export and edit rights. The caller still
// has to add the columns and, if editing is wanted, the entryWindow.
DocumentViewConfig ViewConfigFor(const documents::DocumentKind& k) {
  DocumentViewConfig c;
  c.kind = k;
  c.caption = k.name;
  c.section = k.name;
  c.reportRight = k.section.Rpt;
  c.editRight = k.section.Edt;
  return c;
}

// Builds the parts common to both modes, then splits on partyView. A plain view loads its highest
// number before the constructor returns; a party view is only built here and stays without a
// document until ShowRecord is called.
DocumentViewWindow::DocumentViewWindow(DocumentViewConfig cfg, QWidget* parent)
    : QWidget(parent), cfg_(std::move(cfg)) {
  setObjectName(cfg_.objectName);
  setWindowTitle(cfg_.caption);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand(cfg_.section, this);
  outer->addWidget(band_);
  auto* body = body_ = new QVBoxLayout;
  body->setContentsMargins(9, 9, 9, 9);
  outer->addLayout(body, 1);

  auto* header = header_ = new QGridLayout;
  Text4 = named::lineEdit(this, "Text4");
  AttachKeyFilter(Text4, KeyFilterKind::Digit);
  Text4->installEventFilter(this);
  Text5 = named::lineEdit(this, "Text5");
  Text5->setReadOnly(true);
  header->addWidget(new QLabel(cfg_.numberCaption, this), 0, 0);
  header->addWidget(Text4, 0, 1);
  header->addWidget(new QLabel("Date:", this), 0, 2);
  header->addWidget(Text5, 0, 3);
  header->setColumnStretch(4, 1);
  body->addLayout(header);

  MSF = named::widget<FlexGrid>(this, cfg_.gridName);
  MSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
  body->addWidget(MSF, 1);
  PG = named::widget<QProgressBar>(this, "PG");
  PG->setVisible(false);
  body->addWidget(PG);

  auto* buttons = buttons_ = new QHBoxLayout;
  // The role is the index into cfg_.buttons: 0 prints, 1 edits, 2 exports and 3 closes. The
  // configured order therefore decides which name and caption each action gets.
  const auto button = [this](int role) {
    return named::button(this, cfg_.buttons[size_t(role)].name, cfg_.buttons[size_t(role)].caption);
  };
  Command1 = button(0);
  Command2 = button(1);
  Command3 = button(2);
  Command4 = button(3);
  if (!*cfg_.buttons[2].caption) {
    // the picture button of the export
    Command3->setToolTip("Export to Excel");
    Command3->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  }
  buttons->addStretch(1);
  for (QPushButton* b : {Command1, Command2, Command3, Command4}) buttons->addWidget(b);
  body->addLayout(buttons);
  // The enabled state set here is also the permission check. PrintDocument, EditDocument and
  // ExportGrid test it again, because keys and other code can call them without a click.
  Command1->setEnabled(HasRight(cfg_.reportRight));
  Command3->setEnabled(HasRight(cfg_.reportRight));
  // Editing needs the right and a configured entry window; an empty entryWindow name leaves the
  // button disabled even for a user who has the right.
  Command2->setEnabled(HasRight(cfg_.editRight) && *cfg_.entryWindow);
  connect(Command1, &QPushButton::clicked, this, &DocumentViewWindow::PrintDocument);
  connect(Command2, &QPushButton::clicked, this, [this] { EditDocument(); });
  connect(Command3, &QPushButton::clicked, this, &DocumentViewWindow::ExportGrid);
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });

  if (cfg_.partyView) {
    // the member opens on its ClearAll and ShowRecord
    buildParty();
    return;
  }
  Refresh();
  ShowDocument(LastDocNo);
}

// Reads the highest number in use, which Step takes as its upper limit when gaps are not skipped.
// COALESCE turns the null of an empty table into 0. The boxes and the grid are left alone.
void DocumentViewWindow::Refresh() {
  QSqlQuery r = db::exec(db::Query::trusted(
      "SELECT COALESCE(MAX(" + QString::fromLatin1(cfg_.kind.numberColumn) + "), 0) FROM " + numberTable(cfg_.kind)));
  LastDocNo = r.next() ? r.value(0).toLongLong() : 0;
}

// Makes the number current even when no document has it: DocNo and Text4 change, the date goes
// blank, and the line query finds nothing for the grid. The result tells the caller whether the
// number was found in the numbering table. The C locale keeps month names in English whatever the
// system language.
bool DocumentViewWindow::ShowDocument(qint64 no) {
  DocNo = no;
  Text4->setText(QString::number(no));
  QSqlQuery d = db::exec(db::Query::trusted("SELECT Dat FROM " + numberTable(cfg_.kind) + " WHERE " +
                                                QString::fromLatin1(cfg_.kind.numberColumn) + " = ? LIMIT 1",
                                            {no}));
  const bool found = d.next();
  Text5->setText(found ? QLocale::c().toString(d.value(0).toDate(), QStringLiteral("dd-MMM-yyyy")) : QString());
  // Expressions and table names are the configuration's own, the number is
  // bound.
  QStringList select;
  for (const ViewColumn& c : cfg_.columns) select << QString::fromLatin1(c.expression);
  FillGrid(db::Query::trusted("SELECT " + select.join(", ") + " FROM " + QString::fromLatin1(cfg_.kind.linesTable) +
                                  " WHERE " + QString::fromLatin1(cfg_.kind.lineNumberColumn) + " = ? ORDER BY SNO",
                              {no}),
           MSF);
  // FillGrid puts a hidden serial before the columns
  for (size_t i = 0; i < cfg_.columns.size() && int(i) + 1 < MSF->cols(); ++i) {
    // Configured column i belongs in grid column i + 1, so the first one is written to column 1.
    // The loop also stops at the grid's own column count, in case it holds fewer columns than the
    // configuration.
    MSF->setTextMatrix(0, int(i) + 1, cfg_.columns[i].heading);
    MSF->setColWidth(int(i) + 1, cfg_.columns[i].width);
  }
  showHeader(no, found);
  return found;
}

// A party view prints the number standing in Text4, which may have been typed without Enter and so
// differ from the document on show; a plain view prints DocNo. Exceptions end here as a message
// box, so they do not escape into Qt's event handling.
void DocumentViewWindow::PrintDocument() {
  if (!Command1->isEnabled()) return;
  try {
    printDocument(cfg_.partyView ? typedNumber() : DocNo);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}

// Returns the opened window, or null when editing is disabled. A plain view also refuses when the
// grid has fewer than two rows, that is, a heading row and no lines. A party view has no such
// check and passes on the number in the box.
QWidget* DocumentViewWindow::EditDocument() {
  if (cfg_.partyView) return Command2->isEnabled() ? openForEdit(typedNumber()) : nullptr;
  if (!Command2->isEnabled() || MSF->rows() < 2) return nullptr;
  return openForEdit(DocNo);
}

QWidget* DocumentViewWindow::openForEdit(qint64 no) {
  QWidget* w = windows::open(OpenRequest{cfg_.entryWindow, -1, {{"number", no}}});
  // The cast gives null for a null window or one of another class, so OpenDocument runs only on a
  // real DocumentWindow. Other windows have just the "number" argument of the request to go by.
  if (auto* doc = qobject_cast<DocumentWindow*>(w)) doc->OpenDocument(no);
  return w;
}

void DocumentViewWindow::ExportGrid() {
  if (Command3->isEnabled()) exportDocument();
}

void DocumentViewWindow::exportDocument() { FlexExcel(MSF, PG); }

// Moves from the number in the box, not from DocNo. Without skipGaps it goes by exactly one
// between 1 and LastDocNo, so it can land on a number with no document. With skipGaps and stored
// numbers 4, 7 and 9, going higher from 7 shows 9 and going lower shows 4; from a typed 5 the
// results are 7 and 4.
void DocumentViewWindow::Step(bool higher) {
  const qint64 n = typedNumber();
  if (!cfg_.skipGaps) {
    if (higher ? n < LastDocNo : n > 1) ShowDocument(higher ? n + 1 : n - 1);
    return;
  }
  // the neighbouring stored number, read from the number's index
  const QString col = QString::fromLatin1(cfg_.kind.numberColumn);
  QSqlQuery r = db::exec(db::Query::trusted(
      "SELECT " + QString(higher ? "MIN(" : "MAX(") + col + ") FROM " + numberTable(cfg_.kind) + " WHERE " + col +
          (higher ? " > ?" : " < ?"),
      {n}));
  // MIN or MAX over no rows still returns one row holding null, so the null test is what stops the
  // browsing at either end.
  if (r.next() && !r.value(0).isNull()) ShowDocument(r.value(0).toLongLong());
}

bool DocumentViewWindow::numberKey(QKeyEvent* e) {
  const qint64 n = typedNumber();
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // LastDocNo is read again first, so that later arrow keys can reach documents saved since
      // the window opened. The typed number was taken before this and is shown even if missing,
      // with the message on top.
      Refresh();
      if (!ShowDocument(n)) ui::MsgBox("Record does not exist", ui::OkOnly | ui::Critical, "Record?");
      return true;
    case Qt::Key_Up:
      Step(cfg_.upToHigher);
      return true;
    case Qt::Key_Down:
      Step(!cfg_.upToHigher);
      return true;
    default:
      return false;
  }
}

bool DocumentViewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text4 && event->type() == QEvent::KeyPress)
    return cfg_.partyView ? partyKey(static_cast<QKeyEvent*>(event)) : numberKey(static_cast<QKeyEvent*>(event));
  if (!cfg_.partyView) return QWidget::eventFilter(watched, event);
  if (watched == Text4 && event->type() == QEvent::FocusIn && cfg_.selectNumberOnFocus) {
    // The filter runs before the box handles its own focus event, which could undo a selection
    // made now. The zero timer selects the text once control is back in the event loop.
    QTimer::singleShot(0, Text4, &QLineEdit::selectAll);
  } else if (watched == Text1 && event->type() == QEvent::FocusOut) {
    // a party code typed by hand carries its address in the name box
    if (const std::optional<qint64> id = BoxCode(Text1->text())) {
      // This runs inside an event filter, and Qt does not support exceptions passing through its
      // event delivery, so a failed lookup has to be caught here.
      try {
        QSqlQuery p = db::exec(db::Query::trusted(QString("SELECT Name, Address FROM %1 WHERE %2 = ?")
                                                      .arg(cfg_.kind.partyTable(), cfg_.kind.partyColumn()),
                                                  {*id}));
        if (p.next()) Text2->setText(p.value(0).toString() + "  " + p.value(1).toString());
      } catch (const db::Error&) {
        // the name box keeps what it shows
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- party views ------------------------------------------------------------

void DocumentViewWindow::buildParty() {
  // Party boxes are filled by code, so they are created read-only through this one helper.
  const auto locked = [this](const char* name) {
    QLineEdit* e = named::lineEdit(this, name);
    e->setReadOnly(true);
    return e;
  };
  Text1 = locked("Text1");
  Text1->installEventFilter(this);
  Text2 = locked("Text2");
  Text3 = locked("Text3");
  header_->addWidget(new QLabel(cfg_.partyCaption, this), 1, 0);
  header_->addWidget(Text1, 1, 1);
  header_->addWidget(Text2, 1, 2, 1, 3);
  header_->addWidget(new QLabel("Current Balance:", this), 1, 5);
  header_->addWidget(Text3, 1, 6);
  // Each extra field takes two grid columns, caption then box: the third field (i = 2) has its
  // caption in column 4 and its box in column 5. fieldBoxes_ must keep the order of cfg_.fields,
  // since readHeader matches them by index.
  for (size_t i = 0; i < cfg_.fields.size(); ++i) {
    QLineEdit* e = locked(cfg_.fields[i].box);
    header_->addWidget(new QLabel(cfg_.fields[i].caption, this), 2, int(i) * 2);
    header_->addWidget(e, 2, int(i) * 2 + 1);
    fieldBoxes_.push_back(e);
  }
  Text2->setMinimumWidth(300);

  auto* totals = new QGridLayout;
  Label4 = named::label(this, "Label4", cfg_.itemCount ? "Total Items : 0" : "");
  Label4->setVisible(cfg_.itemCount);
  Label3 = named::label(this, "Label3", "0.00", 11, true);
  Label10 = named::label(this, "Label10", "0.00");
  Label11 = named::label(this, "Label11", "0.00", 11, true);
  totals->addWidget(Label4, 0, 0);
  totals->setColumnStretch(1, 1);
  Label2 = named::label(this, "Label2", "Total :   (Rs)");
  Label8 = named::label(this, "Label8", "Adv. Tax");
  Label9 = named::label(this, "Label9", "Grand Total");
  totals->addWidget(Label2, 0, 2);
  totals->addWidget(Label3, 0, 3, Qt::AlignRight);
  totals->addWidget(Label8, 1, 2);
  totals->addWidget(Label10, 1, 3, Qt::AlignRight);
  totals->addWidget(Label9, 2, 2);
  totals->addWidget(Label11, 2, 3, Qt::AlignRight);
  // The grid, progress bar and buttons are already in the body, so the totals are inserted by
  // position, directly below the grid.
  body_->insertLayout(body_->indexOf(MSF) + 1, totals);
  // the export waits for a document with lines
  Command3->setEnabled(false);
  MSF->setFixedRows(1);
  MSF->setContents(1, int(cfg_.columns.size()) + 1, {});
}

// a number the series cannot hold ("1e5", twenty nines) is document 0, which
// no series draws
qint64 DocumentViewWindow::typedNumber() const { return BoxCode(Text4->text(), CodeColumn::Number).value_or(0); }

// Empties every line edit in the window, Text4 included, then puts in today's date, a zero balance
// and the last number. Callers that want another number must read Text4 before this call and write
// it back afterwards. The grid and total labels are not touched; emptyLines does that.
void DocumentViewWindow::ClearAll() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
  Text3->setText("0");
  Text5->setText(QLocale::c().toString(Clock::today(), QStringLiteral("dd-MMM-yyyy")));
  try {
    Refresh();
  } catch (const db::Error&) {
    LastDocNo = 0;
  }
  Text4->setText(QString::number(LastDocNo));
}

// Leaves just the heading row and zero totals, so that nothing of the previous document stays
// visible if the next one has no lines or fails to load.
void DocumentViewWindow::emptyLines() {
  std::vector<QString> heads;
  heads.emplace_back(QStringLiteral("S.NO"));
  for (const ViewColumn& c : cfg_.columns) heads.emplace_back(QString::fromLatin1(c.heading));
  MSF->setFixedRows(1);
  MSF->setContents(1, int(heads.size()), std::move(heads));
  for (QLabel* l : {Label3, Label10, Label11}) l->setText("0.00");
  if (cfg_.itemCount) Label4->setText("Total Items : 0");
}

namespace {

// A line's value as its grid cell holds it: as stored, a figure column's as
// a number (which the column's figures show); a null as 0.
QVariant heldValue(const QVariant& v, ViewColumn::Shown how) {
  if (how != ViewColumn::AsStored) return ValNum(v);
  return v.isNull() ? QVariant(QStringLiteral("0")) : v;
}

// How a column's grid cells show their figures (FlexGrid::setColumnFigures):
// a column shown as stored, plainly.
void showFigures(FlexGrid* grid, int col, ViewColumn::Shown how) {
  switch (how) {
    case ViewColumn::AsStored: grid->setColumnFigures(col, -1); return;
    case ViewColumn::TwoDecimals: grid->setColumnFigures(col, 2, FigureDigits::UpTo); return;
    case ViewColumn::Whole: grid->setColumnFigures(col, 0); return;
    case ViewColumn::Money: grid->setColumnFigures(col, 2); return;
  }
}

}  // namespace

// Reads the open line query into one flat list, row by row with the headings first, and hands it
// to the grid in one go: 3 lines of 5 columns give 4 x 6 = 24 cells, serial column included. The
// query's columns must be in the order of cfg_.columns, because values are fetched by position.
// Header and totals follow once the lines are in.
void DocumentViewWindow::showLines(qint64 n, QSqlQuery& lines) {
  const int cols = int(cfg_.columns.size()) + 1;
  // Stays -1 when no heading equals totalHeading; nothing is then added up and the total shows
  // zero.
  int total = -1;
  for (size_t c = 0; c < cfg_.columns.size(); ++c)
    if (QLatin1String(cfg_.columns[c].heading) == QLatin1String(cfg_.totalHeading)) total = int(c);
  std::vector<QVariant> cells;
  cells.emplace_back(QStringLiteral("S.NO"));
  for (const ViewColumn& c : cfg_.columns) cells.emplace_back(QString::fromLatin1(c.heading));
  int rows = 0;
  double sum = 0;
  while (lines.next()) {
    cells.emplace_back(QString::number(++rows));
    for (int c = 0; c + 1 < cols; ++c) {
      const QVariant v = lines.value(c);
      // the total is of the stored values, never of the text shown
      if (c == total) sum += ValNum(v);
      cells.push_back(heldValue(v, cfg_.columns[size_t(c)].shown));
    }
  }
  // Releases the result set before the header queries run.
  lines.finish();
  // With headerWithoutLines set, a document without lines goes on to its header and totals, while
  // the grid keeps only its headings.
  if (rows == 0 && !cfg_.headerWithoutLines) return;  // the window stays emptied
  if (rows > 0) {
    MSF->setValues(rows + 1, cols, std::move(cells));
    MSF->setColWidth(0, 0);
    for (int c = 1; c < cols; ++c) {
      const ViewColumn& col = cfg_.columns[size_t(c) - 1];
      MSF->setColWidth(c, col.width);
      showFigures(MSF, c, col.shown);
      if (col.align)
        for (int r = 1; r <= rows; ++r) MSF->setCellAlignment(r, c, col.align);
    }
    MSF->setCell(0, 0);
  }
  // the lines' total in whole units, halves to the even unit
  Label3->setText(Cents(RoundHalfEven(sum)));

  beforeHeader(n);
  readHeader(n);
  // The grand total is added from the label texts, so it must come after beforeHeader and
  // readHeader, which may still change them. It therefore uses the rounded line total: lines of
  // 1234.5 show as 1234, and with a tax of 50.5 the grand total is 1284.5, not 1285.
  Label11->setText(Cents(Val(Label3->text()) + Val(Label10->text())));
  if (cfg_.itemCount) Label4->setText("Total Items : " + QString::number(rows));
  Command3->setEnabled(rows > 0);
}

// The LEFT JOIN keeps a document visible when its party row no longer exists; name and balance
// then come back null. The balance is the party's present one, not that of the document's day. If
// there is no header row, the boxes keep what they had.
void DocumentViewWindow::readHeader(qint64 n) {
  QStringList select = {"m." + QString::fromLatin1(cfg_.kind.partyColumn()), "m.Dat", "m.AdvTax", "p.Name",
                        "p.Balance"};
  for (const ViewField& f : cfg_.fields) select << "m." + QString::fromLatin1(f.column);
  QSqlQuery h = db::exec(db::Query::trusted(
      "SELECT " + select.join(", ") + " FROM " + QString::fromLatin1(cfg_.kind.headerTable) + " m LEFT JOIN " +
          cfg_.kind.partyTable() + " p ON p." + cfg_.kind.partyColumn() + " = m." + cfg_.kind.partyColumn() +
          " WHERE m." + QString::fromLatin1(cfg_.kind.numberColumn) + " = ?",
      {n}));
  if (h.next()) {
    Text1->setText(h.value(0).toString());
    Text5->setText(QLocale::c().toString(h.value(1).toDate(), QStringLiteral("dd-MMM-yyyy")));
    Label10->setText(PlainFigure(ValNum(h.value(2))));
    Text2->setText(h.value(3).toString());
    Text3->setText(PlainFigure(ValNum(h.value(4))));
    // Result columns 0 to 4 are the fixed ones selected above, so the extra fields start at 5. A
    // change to the fixed list must move this offset too.
    for (size_t i = 0; i < fieldBoxes_.size(); ++i) fieldBoxes_[i]->setText(h.value(5 + int(i)).toString());
  }
  h.finish();
}

// A number counts as stored when it has at least one line; a header row alone is not enough.
bool DocumentViewWindow::storedNumber(qint64 n) {
  QSqlQuery r = db::exec(db::Query::trusted("SELECT 1 FROM " + QString::fromLatin1(cfg_.kind.linesTable) + " WHERE " +
                                                QString::fromLatin1(cfg_.kind.lineNumberColumn) + " = ? LIMIT 1",
                                            {n}));
  return r.next();
}

bool DocumentViewWindow::isStored(qint64 n) {
  try {
    return storedNumber(n);
  } catch (const db::Error&) {
    return false;  // what cannot be read is not shown
  }
}

// Browsing for stopAtMissing: the target is checked before anything on screen changes, so a gap or
// a read error leaves both the number and the document as they were. The limits are read fresh
// from the header table rather than from LastDocNo.
void DocumentViewWindow::stepStored(bool next) {
  qint64 n = typedNumber();
  try {
    const QString col = QString::fromLatin1(cfg_.kind.numberColumn);
    QSqlQuery b = db::exec(db::Query::trusted("SELECT MIN(" + col + "), MAX(" + col + ") FROM " +
                                              QString::fromLatin1(cfg_.kind.headerTable)));
    if (!b.next() || b.value(0).isNull()) return;
    // At a limit n stays as it is, and the same document is read again if stored. With headers 3
    // to 9, "next" on 9 reloads 9, and on a typed 20 it stays at 20, which has no document, so
    // nothing happens.
    if (next ? n < b.value(1).toLongLong() : n > b.value(0).toLongLong()) n += next ? 1 : -1;
  } catch (const db::Error&) {
    return;
  }
  // a number without a document stops the browsing there
  if (!isStored(n)) return;
  Text4->setText(QString::number(n));
  ShowRecord(n);
}

// Clears the lines first, then loads them and, through showLines, the header. It does not clear
// the header boxes or write Text4 on success; the callers see to the number.
void DocumentViewWindow::ShowRecord(qint64 n) {
  DocNo = n;
  emptyLines();
  QStringList select;
  for (const ViewColumn& c : cfg_.columns) select << QString::fromLatin1(c.expression);
  try {
    // Expressions and table names are the configuration's own, the number
    // is bound.
    QSqlQuery lines = db::exec(db::Query::trusted("SELECT " + select.join(", ") + " FROM " +
                                                      QString::fromLatin1(cfg_.kind.linesTable) + " WHERE " +
                                                      QString::fromLatin1(cfg_.kind.lineNumberColumn) +
                                                      " = ? ORDER BY SNO",
                                                  {n}));
    showLines(n, lines);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    // The failure may have come after part of the document was shown, so boxes and grid are both
    // reset. ClearAll puts the last number into Text4, hence the requested one is written back.
    ClearAll();
    Text4->setText(QString::number(n));
    emptyLines();
  }
}

// Without stopAtMissing this goes up by one, as far as highestStep(), and a gap is shown as an
// emptied document rather than skipped.
void DocumentViewWindow::ShowNext() {
  if (cfg_.stopAtMissing) return stepStored(true);
  const qint64 n = typedNumber();
  if (n >= highestStep()) return;
  Text4->setText(QString::number(n + 1));
  ClearAll();
  // ClearAll has just replaced the number with the last one, and print, edit and the next step all
  // read this box.
  Text4->setText(QString::number(n + 1));
  ShowRecord(n + 1);
}

// The counterpart of ShowNext, with 1 as its lower limit.
void DocumentViewWindow::ShowPrev() {
  if (cfg_.stopAtMissing) return stepStored(false);
  const qint64 n = typedNumber();
  if (n <= 1) return;
  Text4->setText(QString::number(n - 1));
  ClearAll();
  Text4->setText(QString::number(n - 1));
  ShowRecord(n - 1);
}

// Handles keys pressed in Text4 only, as the filter passes no other box's keys here. True means
// the key was used and the box does not see it; false lets ordinary typing through.
bool DocumentViewWindow::partyKey(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const qint64 n = typedNumber();
    if (cfg_.stopAtMissing) {
      // a number without a document leaves the one on show
      if (isStored(n)) ShowRecord(n);
      // Writes back the number as it was understood, so text that is no valid number turns into 0
      // in the box.
      Text4->setText(QString::number(n));
      return true;
    }
    ClearAll();
    Text4->setText(QString::number(n));
    ShowRecord(n);
    return true;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    // Comparing the two flags covers both directions: with upToHigher set, Up goes to the next
    // number and Down to the previous; with it unset, Up gives false and goes back, while Down
    // gives true and goes forward.
    if ((key == Qt::Key_Up) == cfg_.upToHigher)
      ShowNext();
    else
      ShowPrev();
    return true;
  }
  if (key == Qt::Key_F8) {
    ui::CloseWindow(this);
    return true;
  }
  // A key of 0 in the configuration means no shortcut. The shortcut still obeys the button's
  // enabled state, because PrintDocument checks it.
  if (cfg_.printKey && key == cfg_.printKey) {
    PrintDocument();
    return true;
  }
  if (cfg_.editKey && key == cfg_.editKey) {
    EditDocument();
    return true;
  }
  return false;
}
