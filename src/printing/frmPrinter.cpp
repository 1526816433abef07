/*
 * Shows the installed printers beside the queue stored in the DefaultPrinter table and turns
 * button clicks into queue changes. The grid is the only copy of the queue held here: a handler
 * reads the SNO of the current row, runs its change through tryChange, then calls LoadDef to read
 * the table again. The constructor must fill the grid before SetDefaultPrinters, which searches
 * the grid's rows. The chosen default is also kept in App(), outside the window's lifetime.
 */
#include "printing/frmPrinter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <functional>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/DefaultPrinter.h"
#include "platform/report/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "printing/PrinterQueue.h"

namespace {

frmPrinter* g_printer = nullptr;

// Follows the SELECT order in LoadDef, starting at 1; grid column 0 is given zero width there.
enum Col { ColSno = 1, ColName = 2, ColDef = 3, ColTyp = 4 };

// Paints the cells of the marked row (its Def cell reads "True") in the
// mark colour.
class MarkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Row 0 is the heading. The test relies on LoadDef having rewritten Def as exactly "True"; a
    // raw value such as "1" would not be coloured.
    if (index.row() > 0 && index.column() >= ColSno &&
        index.sibling(index.row(), ColDef).data().toString() == QLatin1String("True"))
      option->backgroundBrush = frmPrinter::MarkColour();
  }
};

}  // namespace

frmPrinter* frmPrinter::current() { return g_printer; }

QColor frmPrinter::MarkColour() { return QColor(95, 239, 215); }

frmPrinter::frmPrinter(QWidget* parent) : QWidget(parent) {
  setObjectName("frmPrinter");
  setWindowTitle("Printer");
  g_printer = this;

  FrmMn = named::widget<QGroupBox>(this, "FrmMn");
  Frame1 = named::widget<QGroupBox>(FrmMn, "Frame1");
  Frame1->setTitle("Installed Printers");
  List1 = named::widget<QListWidget>(Frame1, "List1");
  (new QVBoxLayout(Frame1))->addWidget(List1);
  Frame2 = named::widget<QGroupBox>(FrmMn, "Frame2");
  Frame2->setTitle("Printer in Queue");
  MSDP = named::widget<FlexGrid>(Frame2, "MSDP");
  // The view does not take ownership of a delegate, so the grid is made its parent to have it
  // deleted.
  MSDP->setItemDelegate(new MarkDelegate(MSDP));
  (new QVBoxLayout(Frame2))->addWidget(MSDP);
  Command4 = named::button(FrmMn, "Command4", "Add >>");
  Command5 = named::button(FrmMn, "Command5", "<< Remove");
  Command6 = named::button(FrmMn, "Command6", "Set Selected as Default");
  Command7 = named::button(FrmMn, "Command7", "Close");

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {Command4, Command5, Command6}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(Command7);
  auto* inner = new QHBoxLayout(FrmMn);
  inner->addWidget(Frame1, 3);
  inner->addLayout(buttons);
  inner->addWidget(Frame2, 5);
  FrmMn->setFixedSize(1000, 420);
  // The main frame stays centred across the window.
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(FrmMn);
  row->addStretch();
  outer->addLayout(row);
  outer->addStretch();

  connect(Command4, &QPushButton::clicked, this, &frmPrinter::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &frmPrinter::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &frmPrinter::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &frmPrinter::Command7_Click);

  // Opening: each step goes on whatever the one before it met.
  try {
    LoadDef();
  } catch (const std::exception&) {
  }
  try {
    SetDefaultPrinters();
  } catch (const std::exception&) {
  }
}

frmPrinter::~frmPrinter() {
  // If a newer window has registered itself since, its pointer must survive this one's
  // destruction.
  if (g_printer == this) g_printer = nullptr;
}

void frmPrinter::LoadDef() {
  // Read before the refill replaces the rows. The selection is restored by SNO, not row index,
  // because a row may have moved.
  const qint64 place = currentPlace();
  FillGrid({"SELECT SNO, PrinterName, Def, Typ FROM DefaultPrinter ORDER BY SNO"}, MSDP);
  if (MSDP->cols() < ColTyp + 1) MSDP->setCols(ColTyp + 1);
  const int widths[] = {0, 500, 3300, 700, 1200};
  for (int c = 0; c <= ColTyp; ++c) MSDP->setColWidth(c, widths[c]);
  for (int r = 1; r < MSDP->rows(); ++r) {
    const QString def = MSDP->textMatrix(r, ColDef).trimmed().toLower();
    // Empty, "0" and "false" in any case count as unmarked; anything else is marked, so "1" and "
    // TRUE " both become "True".
    const bool marked = !def.isEmpty() && def != QLatin1String("0") && def != QLatin1String("false");
    MSDP->setTextMatrix(r, ColDef, marked ? QStringLiteral("True") : QStringLiteral("False"));
    MSDP->setTextMatrix(r, ColTyp, printerq::TypeWord(MSDP->textMatrix(r, ColTyp)));
  }
  // When the old place is gone or there was none, the first data row is selected; a grid with only
  // its heading is left alone.
  const int row = rowOfPlace(place);
  if (row > 0) MSDP->setCell(row, ColName);
  else if (MSDP->rows() > 1) MSDP->setCell(1, ColName);
}

QString frmPrinter::fillInstalled() {
  const report::PrinterInventory inv = report::installedPrinters();
  List1->clear();
  for (const report::PrinterDesc& p : inv.printers) {
    List1->addItem(p.name);
    if (p.name == inv.defaultName) List1->setCurrentRow(List1->count() - 1);
  }
  return inv.defaultName;
}

void frmPrinter::SetDefaultPrinters() {
  App().DefPrinterName = fillInstalled();
  // An empty queue is seeded through the Add handler, which takes the List1 selection that
  // fillInstalled has just made. It reloads the grid, so the search below sees the new row.
  if (MSDP->rows() <= 1) Command4_Click();
  int found = -1;
  for (int r = 1; r < MSDP->rows() && found < 0; ++r)
    if (MSDP->textMatrix(r, ColName) == App().DefPrinterName) found = r;
  if (found < 0) return;
  if (MSDP->textMatrix(found, ColDef) != QLatin1String("True")) {
    // Copied out first, since LoadDef rebuilds the grid and the row must then be found again by
    // its SNO.
    const qint64 sno = MSDP->textMatrix(found, ColSno).toLongLong();
    const QString name = MSDP->textMatrix(found, ColName);
    if (!tryChange([&] { printerq::MarkDefault(sno); })) return;
    App().DefPrinterSNO = int(sno);
    App().DefPrinterName = name;
    LoadDef();
    found = rowOfPlace(sno);
  }
  if (found > 0) MSDP->setCell(found, ColName);
}

void frmPrinter::ReNumberPrinters() { printerq::ReNumberPrinters(); }

void frmPrinter::Command4_Click() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || !item->isSelected()) return;
  const QString name = item->text();
  bool added = false;
  // A refusal returns false and an exception is reported inside tryChange, so the user sees one
  // message for either.
  if (!tryChange([&] { added = printerq::AddPrinter(name); })) return;
  if (!added) {
    ui::MsgBox("Selected printer already exist. Cannot add again", ui::Critical, "Printer exist");
    return;
  }
  LoadDef();
}

void frmPrinter::Command5_Click() {
  const qint64 sno = currentPlace();
  if (sno == 0) return;
  if (!tryChange([&] { printerq::RemovePrinter(sno); })) return;
  LoadDef();
}

void frmPrinter::Command6_Click() {
  const qint64 sno = currentPlace();
  if (sno == 0) return;
  const QString name = MSDP->textMatrix(MSDP->row(), ColName);
  // The queue is marked first; if that fails, the system default, App() and the caption stay
  // untouched.
  if (!tryChange([&] { printerq::MarkDefault(sno); })) return;
  options::SetDefPrinter(name);
  App().DefPrinterSNO = int(sno);
  App().DefPrinterName = name;
  printerq::SetMainCaption(printerq::AdvTCaption());
  LoadDef();
  fillInstalled();
}

void frmPrinter::Command7_Click() { ui::CloseWindow(this); }

int frmPrinter::rowOfPlace(qint64 sno) const {
  if (sno == 0) return -1;
  for (int r = 1; r < MSDP->rows(); ++r)
    if (MSDP->textMatrix(r, ColSno).toLongLong() == sno) return r;
  return -1;
}

qint64 frmPrinter::currentPlace() const {
  const int r = MSDP->row();
  if (r < 1 || r >= MSDP->rows() || MSDP->cols() <= ColSno) return 0;
  // Text that is not a number converts to 0, which callers treat as no row.
  return MSDP->textMatrix(r, ColSno).toLongLong();
}

// The change runs before this returns, so callers' lambdas may capture locals by reference.
bool frmPrinter::tryChange(const std::function<void()>& change) {
  try {
    change();
    return true;
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, "Error");
    return false;
  }
}
