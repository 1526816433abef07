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
#include <QVBoxLayout>

#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/WindowRegistry.h"
#include "documents/FlexExcel.h"
#include "documents/ui/DocumentWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"

namespace {

// The table that numbers a kind's documents, and its number column.
QString numberTable(const documents::DocumentKind& k) {
  return QString::fromLatin1(*k.headerTable ? k.headerTable : k.linesTable);
}

}  // namespace

DocumentViewConfig ViewConfigFor(const documents::DocumentKind& k) {
  DocumentViewConfig c;
  c.kind = k;
  c.caption = k.name;
  c.section = k.name;
  c.reportRight = k.section.Rpt;
  c.editRight = k.section.Edt;
  return c;
}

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
  header->addWidget(new QLabel("No.", this), 0, 0);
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
  const auto button = [this](int role) {
    return named::button(this, cfg_.buttons[size_t(role)].name, cfg_.buttons[size_t(role)].caption);
  };
  Command1 = button(0);
  Command2 = button(1);
  Command3 = button(2);
  Command4 = button(3);
  buttons->addStretch(1);
  for (QPushButton* b : {Command1, Command2, Command3, Command4}) buttons->addWidget(b);
  body->addLayout(buttons);
  Command1->setEnabled(HasRight(cfg_.reportRight));
  Command3->setEnabled(HasRight(cfg_.reportRight));
  Command2->setEnabled(HasRight(cfg_.editRight) && *cfg_.entryWindow);
  connect(Command1, &QPushButton::clicked, this, &DocumentViewWindow::PrintDocument);
  connect(Command2, &QPushButton::clicked, this, [this] { EditDocument(); });
  connect(Command3, &QPushButton::clicked, this, &DocumentViewWindow::ExportGrid);
  connect(Command4, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });

  Refresh();
  ShowDocument(LastDocNo);
}

void DocumentViewWindow::Refresh() {
  QSqlQuery r = db::exec(db::Query::trusted(
      "SELECT COALESCE(MAX(" + QString::fromLatin1(cfg_.kind.numberColumn) + "), 0) FROM " + numberTable(cfg_.kind)));
  LastDocNo = r.next() ? r.value(0).toLongLong() : 0;
}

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
    MSF->setTextMatrix(0, int(i) + 1, cfg_.columns[i].heading);
    MSF->setColWidth(int(i) + 1, cfg_.columns[i].width);
  }
  showHeader(no, found);
  return found;
}

void DocumentViewWindow::PrintDocument() {
  if (!Command1->isEnabled()) return;
  try {
    printDocument(DocNo);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}

QWidget* DocumentViewWindow::EditDocument() {
  if (!Command2->isEnabled() || MSF->rows() < 2) return nullptr;
  return openForEdit(DocNo);
}

QWidget* DocumentViewWindow::openForEdit(qint64 no) {
  QWidget* w = windows::open(OpenRequest{cfg_.entryWindow, -1, {{"number", no}}});
  if (auto* doc = qobject_cast<DocumentWindow*>(w)) doc->OpenDocument(no);
  return w;
}

void DocumentViewWindow::ExportGrid() {
  if (Command3->isEnabled()) exportDocument();
}

void DocumentViewWindow::exportDocument() { FlexExcel(MSF, PG); }

void DocumentViewWindow::Step(bool higher) {
  const qint64 n = Text4->text().toLongLong();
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
  if (r.next() && !r.value(0).isNull()) ShowDocument(r.value(0).toLongLong());
}

bool DocumentViewWindow::numberKey(QKeyEvent* e) {
  const qint64 n = Text4->text().toLongLong();
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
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
  if (watched == Text4 && event->type() == QEvent::KeyPress) return numberKey(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}
