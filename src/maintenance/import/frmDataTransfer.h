#pragma once
#include <QElapsedTimer>
#include <QWidget>
#include <optional>

#include "platform/ui/BusyPointer.h"

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TitleBand;

namespace import {
struct Duplicates;
}

// "Data Transfer": imports the older version's database file (its masters
// alone, or everything) after the administrator password; the file is read,
// never written.
class frmDataTransfer : public QWidget {
  Q_OBJECT
 public:
  explicit frmDataTransfer(QWidget* parent = nullptr);
  static frmDataTransfer* current();

  const QString& OldFilePath() const { return oldFilePath_; }
  int OldFileKind() const { return oldFileKind_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void CheckPassword();
  void BrowseData();
  void StartTransfer();
  void OptionsChanged();
  void Check1Click();
  void ShowLabel(const QString& text);
  void ShowProgress(qint64 value, qint64 maximum);
  // Serves the window's waiting events while a run works (now, or when
  // the run's interval has passed).
  void serve(bool now);
  void ShowDuplicates(const import::Duplicates& d);
  void setBusy(bool busy);

  TitleBand* band_ = nullptr;
  QGroupBox *Frame1, *Frame2;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  QLineEdit* Text1;
  QPushButton *Command1, *Command2, *Command3;
  QRadioButton *Option1, *Option2;
  QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8, *Check9, *Check10;
  FlexGrid* MDP;
  QProgressBar* PGB;

  QString oldFilePath_;
  int oldFileKind_ = 0;
  bool connected_ = false;
  bool busy_ = false;
  std::optional<ui::BusyPointer> busyPointer_;
  QElapsedTimer sincePaint_;
};
