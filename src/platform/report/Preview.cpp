#include "platform/report/Preview.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/paths.h"
#include "platform/report/Printers.h"
#include "platform/ui/ui.h"

namespace report {

namespace {
const int kZooms[] = {50, 75, 100, 125, 150, 200};
const char* kNoPrinter = "No printer is installed. The report can be saved as PDF.";

QPushButton* button(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFocusPolicy(Qt::TabFocus);
  row->addWidget(b);
  return b;
}
}  // namespace

QPageSize paperOf(const QString& printerName) {
  const QString name = printerName.isEmpty() ? GetDefaultPrinterName() : printerName;
  if (const auto p = findPrinter(name)) return p->paper;
  return QPageSize(QPageSize::A4);
}

Preview::Preview(Layout layout, const QString& printerName, QWidget* parent)
    : QWidget(parent), layout_(std::make_unique<Layout>(std::move(layout))) {
  // Named as its layout, so the main window can find and unload it by name.
  setObjectName(layout_->name.isEmpty() ? QStringLiteral("ReportPreview") : layout_->name);
  setAttribute(Qt::WA_DeleteOnClose);
  printer_ = printerName.isEmpty() ? GetDefaultPrinterName() : printerName;
  doc_ = paginate(*layout_, paperOf(printer_));
  setWindowTitle(doc_.title);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(2, 2, 2, 2);
  auto* bar = new QHBoxLayout;
  first_ = button(this, bar, "cmdFirst", "|<");
  prev_ = button(this, bar, "cmdPrev", "<");
  lblPage_ = new QLabel(this);
  lblPage_->setObjectName("lblPage");
  bar->addWidget(lblPage_);
  next_ = button(this, bar, "cmdNext", ">");
  last_ = button(this, bar, "cmdLast", ">|");
  cboZoom_ = new QComboBox(this);
  cboZoom_->setObjectName("cboZoom");
  for (int z : kZooms) cboZoom_->addItem(QString("%1%").arg(z), z);
  cboZoom_->setCurrentIndex(cboZoom_->findData(zoom_));
  bar->addWidget(cboZoom_);
  QPushButton* print = button(this, bar, "cmdPrint", "&Print");
  QPushButton* pdf = button(this, bar, "cmdPdf", "Save as P&DF");
  bar->addStretch(1);
  QPushButton* close = button(this, bar, "cmdClose", "&Close");
  v->addLayout(bar);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("PageArea");
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  pageView_ = new QLabel;
  pageView_->setObjectName("PageView");
  scroll_->setWidget(pageView_);
  v->addWidget(scroll_, 1);

  connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
  connect(prev_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
  connect(cboZoom_, &QComboBox::currentIndexChanged, this,
          [this](int i) { setZoom(cboZoom_->itemData(i).toInt()); });
  connect(print, &QPushButton::clicked, this, &Preview::Print);
  connect(pdf, &QPushButton::clicked, this, &Preview::SaveAsPdf);
  connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  refresh();
}

Preview::~Preview() = default;

void Preview::showPage(int page) {
  page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
  refresh();
}

void Preview::setZoom(int percent) {
  zoom_ = std::clamp(percent, 10, 400);
  const int i = cboZoom_->findData(zoom_);
  if (i >= 0 && i != cboZoom_->currentIndex()) cboZoom_->setCurrentIndex(i);
  refresh();
}

void Preview::refresh() {
  const double dpi = logicalDpiX() * zoom_ / 100.0;
  pageView_->setPixmap(QPixmap::fromImage(renderPage(doc_, page_, dpi)));
  pageView_->adjustSize();
  lblPage_->setText(QString("Page %1 of %2").arg(page_ + 1).arg(pageCount()));
  first_->setEnabled(page_ > 0);
  prev_->setEnabled(page_ > 0);
  next_->setEnabled(page_ + 1 < pageCount());
  last_->setEnabled(page_ + 1 < pageCount());
}

void Preview::Print() {
  if (installedPrinters().printers.empty()) {
    ui::MsgBox(kNoPrinter, ui::Exclamation, "Print");
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!printer_.isEmpty()) printer.setPrinterName(printer_);
  if (!ui::PrintDialog(&printer)) return;
  try {
    print(doc_, printer);
  } catch (const Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Print");
  }
}

void Preview::SaveAsPdf() {
  QString file = ui::SaveFileName("Save as PDF", "PDF files (*.pdf)", QDir(paths::documentsDir()).filePath(doc_.title + ".pdf"));
  if (file.isEmpty()) return;
  if (!file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
  if (!writePdf(doc_, file)) ui::MsgBox("The file " + file + " cannot be written.", ui::Critical, "Save as PDF");
}

bool printDirect(const Layout& layout, const QString& printerName, QString* error) {
  const PrinterInventory inv = installedPrinters();
  const QString name = printerName.isEmpty() ? inv.defaultName : printerName;
  if (inv.printers.empty() || name.isEmpty()) {
    if (error) *error = kNoPrinter;
    return false;
  }
  const Document doc = paginate(layout, paperOf(name));
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(name);
  try {
    print(doc, printer);
  } catch (const Error& e) {
    if (error) *error = e.message();
    return false;
  }
  return true;
}

}  // namespace report
