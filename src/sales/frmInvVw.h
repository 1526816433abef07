#pragma once
#include <array>

#include "documents/ui/DocumentViewWindow.h"

class FlexGrid;
class QFrame;
class QLabel;
class QTimer;

// "Invoice View": saved sale invoices one at a time, read-only, with their
// header, lines and totals; prints one again, opens it in the sale window,
// exports its lines, chooses the warranty note and opens the re-print run.
// Up shows the next higher stored invoice, Down the next lower one.
class frmInvVw : public DocumentViewWindow {
  Q_OBJECT
 public:
  explicit frmInvVw(QWidget* parent = nullptr);
  // The open view, if any.
  static frmInvVw* current();

  // Shows invoice `no` (nothing changes when there is none).
  void ShowRecord(qint64 no);
  // The boxes emptied, the number box on the highest invoice.
  void ClearAll();
  void ChooseWarranty(int note);
  // Timer1's second: the highest number again; the background once.
  void Timer1Tick();
  // "Continuous Invoices": the re-print run, modeless.
  void OpenContinuous();

 protected:
  void showHeader(qint64 no, bool found) override;
  void printDocument(qint64 no) override;
  void exportDocument() override;
  QWidget* openForEdit(qint64 no) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool viewKey(QKeyEvent* e);
  void showLineProfit();
  QLineEdit *Text1, *Text2, *Text3, *Text6, *Text7, *Text8, *Text9, *Text12, *Text13;
  QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11;
  QPushButton* Command19 = nullptr;  // the export, by role Command3
  QPushButton* ContinuousButton = nullptr;  // Command2
  std::array<QLabel*, 3> warranty_{};
  std::array<QFrame*, 3> markers_{};
  FlexGrid* exportGrid_ = nullptr;  // the hidden MSF the export fills
  QTimer* Timer1 = nullptr;
  bool backgroundPainted_ = false;
};
