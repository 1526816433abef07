/*
 * Shows a report in a window while its pages are still being laid out, and prints it or saves it
 * as PDF. Until the layout ends the pages belong to pager_; finishLayout then moves them to doc_
 * and drops pager_, and a null pager_ is how the other methods know which of the two to read.
 * After the first page, layOutMore does a batch per timer call, so window events are handled in
 * between. Printing and saving finish the layout first, which blocks until the last row is in.
 * printDirect does the same work without a window.
 */
#include "platform/report/Preview.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/report/Printers.h"
#include "platform/ui/ui.h"

namespace report {

namespace {
const int kZooms[] = {50, 75, 100, 125, 150, 200};
const char* kNoPrinter = "No printer is installed. The report can be saved as PDF.";
// Pages laid out per turn of the event loop after the first is shown: a
// few tens of milliseconds, so the window stays responsive meanwhile.
constexpr int kPagesPerTurn = 16;
// How long the layout waits for rows still being read before it looks again.
constexpr int kRowsWaitMs = 20;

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
  // The window deletes itself when closed, so it has to be created with new, and a pointer kept to
  // it dangles afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  printer_ = printerName.isEmpty() ? GetDefaultPrinterName() : printerName;
  pager_ = std::make_unique<Paginator>(*layout_, paperOf(printer_));
  // Waits for the rows of the first page. The widgets do not exist yet, which is why finishLayout
  // tests lblPage_ before it refreshes.
  if (layOutTo(1)) finishLayout();
  else QTimer::singleShot(0, this, &Preview::layOutMore);
  setWindowTitle(laidOut() ? doc_.title : pager_->document().title);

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
  // The percentage travels as item data, so the handler below need not parse the text shown.
  for (int z : kZooms) cboZoom_->addItem(QString("%1%").arg(z), z);
  // Selected before the signal is connected; otherwise setZoom would run and refresh while the
  // page view is still null.
  cboZoom_->setCurrentIndex(cboZoom_->findData(zoom_));
  bar->addWidget(cboZoom_);
  QPushButton* print = button(this, bar, "cmdPrint", "&Print");
  QPushButton* pdf = button(this, bar, "cmdPdf", "Save as P&DF");
  bar->addStretch(1);
  QPushButton* close = button(this, bar, "cmdClose", "&Close");
  v->addLayout(bar);
  lblNote_ = new QLabel(this);
  lblNote_->setObjectName("lblNote");
  lblNote_->setWordWrap(true);
  lblNote_->hide();
  v->addWidget(lblNote_);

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
  // pageCount() finishes the layout first, so the number passed is that of the true last page.
  connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
  connect(cboZoom_, &QComboBox::currentIndexChanged, this,
          [this](int i) { setZoom(cboZoom_->itemData(i).toInt()); });
  connect(print, &QPushButton::clicked, this, &Preview::Print);
  connect(pdf, &QPushButton::clicked, this, &Preview::SaveAsPdf);
  connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
  refresh();
}

Preview::~Preview() = default;

void Preview::setNote(const QString& text) {
  lblNote_->setText(text);
  lblNote_->setVisible(!text.isEmpty());
}

QString Preview::note() const { return lblNote_->text(); }

const Document& Preview::document() const {
  // A const call that can take long: it reads the remaining rows, lays out the remaining pages and
  // may show an error message.
  const_cast<Preview*>(this)->finishLayout();
  return doc_;
}

bool Preview::layOutTo(int pages, bool wait) {
  try {
    return pager_->layOut(pages, wait);
  } catch (const db::Error& e) {
    // The rows read before stay; the report ends with them.
    ui::MsgBox(e.message(), ui::Critical, QStringLiteral("Error"));
    // The failed read has left the rowset complete (see Rowset::readUpTo), so this second call
    // works with the rows already taken in.
    return pager_->layOut(pages);
  }
}

// Does nothing once the layout is over, so callers need not check first. INT_MAX asks for every
// page there is.
void Preview::finishLayout() {
  if (!pager_) return;
  layOutTo(INT_MAX);
  doc_ = pager_->take();
  // Has to come before the refresh, which would otherwise still draw from the pager whose document
  // was just taken.
  pager_.reset();
  if (lblPage_) refresh();  // the page numbers are known now
}

void Preview::layOutMore() {
  // The layout may have been finished by Print or a page button between the setting of the timer
  // and this call.
  if (!pager_) return;
  // Rows still being read are not waited for here: the window stays
  // responsive and looks again a little later.
  const int before = readyPages();
  if (layOutTo(before + kPagesPerTurn, false)) {
    finishLayout();
    return;
  }
  // With new pages ready the next batch follows as soon as pending events are handled; without any
  // it pauses, so that waiting for rows does not keep the processor busy. The timer is tied to
  // this window and lapses if the window is destroyed.
  QTimer::singleShot(readyPages() > before ? 0 : kRowsWaitMs, this, &Preview::layOutMore);
}

int Preview::readyPages() const {
  if (!pager_) return doc_.pageCount();
  // The last page begun may still be filling, so it is left out until the pager has finished: with
  // 5 pages begun, 4 are ready.
  return pager_->finished() ? pager_->document().pageCount() : pager_->document().pageCount() - 1;
}

void Preview::showPage(int page) {
  // A page beyond the ready ones is laid out now, waiting for its rows if need be: page index 9
  // asks for 10 pages.
  if (pager_ && page >= readyPages() && layOutTo(page + 1)) finishLayout();
  // The report may have ended before the page asked for: index 7 of a 5-page report becomes 4, and
  // -1 becomes 0. The inner max keeps the upper bound from falling below 0, which std::clamp does
  // not allow.
  page_ = std::clamp(page, 0, std::max(0, readyPages() - 1));
  refresh();
}

void Preview::setZoom(int percent) {
  zoom_ = std::clamp(percent, 10, 400);
  // A percentage the box does not list, such as 110, is still used; the box then keeps its former
  // entry.
  const int i = cboZoom_->findData(zoom_);
  // The change signal calls setZoom again with the same percentage; the index matches by then, so
  // it goes no deeper.
  if (i >= 0 && i != cboZoom_->currentIndex()) cboZoom_->setCurrentIndex(i);
  refresh();
}

void Preview::refresh() {
  // Zoom works through the resolution: at 96 dots per inch, 150% renders the page at 144.
  const double dpi = logicalDpiX() * zoom_ / 100.0;
  const int ready = readyPages();
  if (!pager_) {
    pageView_->setPixmap(QPixmap::fromImage(renderPage(doc_, page_, dpi)));
    lblPage_->setText(QString("Page %1 of %2").arg(page_ + 1).arg(ready));
  } else {
    // A page shown before the count is known: its page marks read "...".
    Document shown;
    shown.paper = pager_->document().paper;
    shown.orientation = pager_->document().orientation;
    shown.sizeTwips = pager_->document().sizeTwips;
    // The page is copied because numberPage writes into it; the pager's own page has to keep its
    // marks for the real count. At least one page must exist by now, which the constructor's first
    // layout sees to.
    shown.pages.push_back(pager_->document().pages[size_t(page_)]);
    numberPage(shown.pages.front(), page_, QStringLiteral("..."));
    pageView_->setPixmap(QPixmap::fromImage(renderPage(shown, 0, dpi)));
    lblPage_->setText(QString("Page %1 of ...").arg(page_ + 1));
  }
  // The scroll area does not resize its widget by itself, so the label has to take the size of the
  // new pixmap.
  pageView_->adjustSize();
  first_->setEnabled(page_ > 0);
  prev_->setEnabled(page_ > 0);
  // While the layout runs there may be more pages than are ready, so Next and Last stay enabled.
  // If there turns out to be none, showPage clamps and this runs again to disable them.
  next_->setEnabled(page_ + 1 < ready || pager_);
  last_->setEnabled(page_ + 1 < ready || pager_);
}

void Preview::Print() {
  finishLayout();
  if (installedPrinters().printers.empty()) {
    ui::MsgBox(kNoPrinter, ui::Exclamation, "Print");
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  // Only a preset for the dialog. The pages are already laid out on the paper found for printer_,
  // and picking another printer there does not lay them out again.
  if (!printer_.isEmpty()) printer.setPrinterName(printer_);
  if (!ui::PrintDialog(&printer)) return;
  try {
    print(doc_, printer);
  } catch (const Error& e) {
    ui::MsgBox(e.message(), ui::Critical, "Print");
  }
}

void Preview::SaveAsPdf() {
  finishLayout();
  QString file = ui::SaveFileName("Save as PDF", "PDF files (*.pdf)", proposedPdfName());
  // An empty name means no file was chosen, which is not an error.
  if (file.isEmpty()) return;
  // "Invoice 12" becomes "Invoice 12.pdf", while a name ending in ".PDF" stays as typed.
  if (!file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
  if (!writePdf(doc_, file)) ui::MsgBox("The file " + file + " cannot be written.", ui::Critical, "Save as PDF");
}

QString Preview::proposedPdfName() const {
  // The document's name, with what a file name cannot hold made a hyphen.
  QString name = document().name;
  // A document named "Invoice 12/3" is proposed as "Invoice 12-3.pdf"; left in, the slash would be
  // taken as a folder.
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
  return QDir(paths::documentsDir()).filePath(name + ".pdf");
}

bool printDirect(const Layout& layout, const QString& printerName, QString* error) {
  const PrinterInventory inv = installedPrinters();
  const QString name = printerName.isEmpty() ? inv.defaultName : printerName;
  // Printers without a default among them also end here when the caller names none, since there is
  // then no name to print to.
  if (inv.printers.empty() || name.isEmpty()) {
    if (error) *error = kNoPrinter;
    return false;
  }
  // The whole report is laid out before the printer is set up, on the paper of that same printer
  // unless the layout names its own.
  const Document doc = paginate(layout, paperOf(name));
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(name);
  try {
    print(doc, printer);
  } catch (const Error& e) {
    // The reason is optional: a caller that passes no `error` learns of the failure from the
    // result alone.
    if (error) *error = e.message();
    return false;
  }
  return true;
}

}  // namespace report
