#pragma once
#include <QWidget>
#include <memory>

#include "platform/report/Layout.h"
#include "platform/report/Render.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace report {

// The preview window of a report: page through (cmdFirst, cmdPrev,
// cmdNext, cmdLast, the page label lblPage), zoom (cboZoom), print
// (cmdPrint), save as PDF (cmdPdf), close (cmdClose). It owns its layout and
// the laid-out pages. Page 1 is laid out and shown first; the rest follows
// a few pages at a time while the event loop runs; rows of a report still
// being read (Rowset::stream) come in the same way, so the page count
// follows once the last row is in. What asks for the whole report
// (document, pageCount, the last page, print, PDF) reads and lays out the
// rest at once.
class Preview : public QWidget {
  Q_OBJECT
 public:
  // Lays the report out on the paper of `printerName` (the default printer
  // when empty; A4 without printers) unless the layout names its own paper.
  explicit Preview(Layout layout, const QString& printerName = QString(), QWidget* parent = nullptr);
  ~Preview() override;

  const Layout& layout() const { return *layout_; }
  const Document& document() const;
  QString printerName() const { return printer_; }
  int pageCount() const { return document().pageCount(); }
  bool laidOut() const { return !pager_; }
  int currentPage() const { return page_; }  // from 0
  int zoom() const { return zoom_; }         // percent

  void showPage(int page);
  void setZoom(int percent);
  // Print asks for the printer (print dialog); with no printer installed it
  // says so. Save as PDF asks for the file name.
  void Print();
  void SaveAsPdf();
  // The file Save as PDF proposes: the document's name in the documents
  // folder ("Invoice 12.pdf").
  QString proposedPdfName() const;
  // A line under the buttons saying why the report is shown (lblNote);
  // hidden while empty.
  void setNote(const QString& text);
  QString note() const;

 private:
  void refresh();
  void layOutMore();
  bool layOutTo(int pages, bool wait = true);
  void finishLayout();
  int readyPages() const;  // complete pages so far
  std::unique_ptr<Layout> layout_;
  std::unique_ptr<Paginator> pager_;  // while the layout runs
  Document doc_;
  QString printer_;
  int page_ = 0;
  int zoom_ = 100;
  QLabel* pageView_ = nullptr;
  QLabel* lblPage_ = nullptr;
  QLabel* lblNote_ = nullptr;
  QComboBox* cboZoom_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPushButton *first_ = nullptr, *prev_ = nullptr, *next_ = nullptr, *last_ = nullptr;
};

// Prints a report on the named printer (the default when empty) without a
// dialog. False, with the reason, when no printer is installed or the
// printer cannot be opened.
bool printDirect(const Layout& layout, const QString& printerName = QString(), QString* error = nullptr);

// The paper a report is laid out on for that printer (A4 when unknown).
QPageSize paperOf(const QString& printerName);

}  // namespace report
