#pragma once
#include <optional>
#include <vector>

#include "documents/ui/DataGridEntry.h"
#include "masters/Transfers.h"

class FlexGrid;
class QLabel;
class QRadioButton;
class QTabWidget;

// The stock transfer windows (frmTransIn, frmTransOut): a data-grid document
// of item, batch, quantity and bonus lines with a details text (and, going
// out, a type), an "Edit Section" tab where a transfer is entered, opened
// and saved, and a "View" tab that shows and prints a saved one.
class TransferWindow : public DataGridEntry {
  Q_OBJECT
 public:
  transfers::Direction direction() const { return dir_; }
  // The transfer being edited, as it was opened.
  std::optional<qint64> LoadedRefNo;
  std::vector<transfers::Line> OldLines;
  // The key of the new transfer the window shows (drawn when it is
  // cleared), kept over every press of Save until it is stored.
  QString Key;

  // View tab: shows transfer `no` (an unknown number empties the boxes).
  void ShowView(qint64 no);
  void PrintView();
  QString chosenType() const;

 protected:
  explicit TransferWindow(transfers::Direction d, QWidget* parent = nullptr);

  void buildHeader(QGridLayout* header) override;
  QWidget* buildBody(QWidget* entryPanel) override;
  void clearHeader() override;
  qint64 nextDocNo() override;
  std::optional<int> loadDocument(qint64 no) override;
  bool saveDocument() override;
  void Print() override;
  void takeItem(int row, const QString& code, bool fromSearch) override;
  bool searchAnywhere(bool popup) const override;
  QChar filterKey(int col, QChar typed) const override;
  EnterResult enterOnColumn(int row, int col) override;

 private:
  // The quantity the stored lines of the transfer being edited took of the
  // item (of its batch, when given).
  qint64 givenBack(const QString& code, const QString* batch = nullptr) const;
  transfers::Line rowLine(int row) const;

  transfers::Direction dir_;
  QTabWidget* SSTab1 = nullptr;
  std::vector<QRadioButton*> types_;  // Option1..Option5 (out)
  QLineEdit *Text3 = nullptr, *Text2 = nullptr;
  QLabel *Label12 = nullptr, *Label11 = nullptr;
  FlexGrid* dgv = nullptr;
  QPushButton *Command9 = nullptr, *Command6 = nullptr;
};
