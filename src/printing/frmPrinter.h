#pragma once
#include <QWidget>
#include <functional>

class FlexGrid;
class QGroupBox;
class QListWidget;
class QPushButton;

// The printer queue: the installed printers beside the queue kept in the
// database; rows are added, removed and marked as the program's default
// printer, which can also become this computer's default printer.
class frmPrinter : public QWidget {
  Q_OBJECT
 public:
  explicit frmPrinter(QWidget* parent = nullptr);
  ~frmPrinter() override;
  static frmPrinter* current();

  // The colour of the marked row's cells.
  static QColor MarkColour();

  // Refills the queue grid.
  void LoadDef();
  // The installed printers into List1, the default one selected and put
  // into DefPrinterName; the steps the window's load runs after it.
  void SetDefaultPrinters();
  void ReNumberPrinters();
  void Command4_Click();  // Add >>
  void Command5_Click();  // << Remove
  void Command6_Click();  // Set Selected as Default
  void Command7_Click();  // Close

 private:
  // List1 refilled; the default printer's name.
  QString fillInstalled();
  // The grid row showing the queue place, or -1.
  int rowOfPlace(qint64 sno) const;
  // The place of the grid's current row; 0 when it shows none.
  qint64 currentPlace() const;
  // Runs one change of the queue; a failure is shown and changes nothing.
  bool tryChange(const std::function<void()>& change);

  QGroupBox* FrmMn = nullptr;
  QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
  QListWidget* List1 = nullptr;
  FlexGrid* MSDP = nullptr;
  QPushButton *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
};
