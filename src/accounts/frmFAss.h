#pragma once
#include <QWidget>

class FlexGrid;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TitleBand;

// The fixed-asset register "Fixed Assets": number, name, details, quantity,
// unit cost and total; the list AsGrd and the report rptFixAss. Buttons
// follow the rights of the fixed-assets section.
class frmFAss : public QWidget {
  Q_OBJECT
 public:
  explicit frmFAss(QWidget* parent = nullptr);
  static frmFAss* current();

  void ClearAll();      // the number proposed anew, every field emptied
  void GRD();           // the list refilled
  void Save();
  void Delete();
  void Report();
  void LoadRow(int row);  // a double-click on the list

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showTotal();

  TitleBand* band_ = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
  QPlainTextEdit* Text3 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr;
  FlexGrid* AsGrd = nullptr;
  bool proposed_ = true;  // the number in SNO. came from Clear
  // The key of the new row shown (indoubt::EntryKey), emptied when it is
  // stored or the window cleared: a press of Save after a cut finds what an
  // earlier one stored instead of adding it again.
  QString key_;
};
