#pragma once
#include <QWidget>
#include <optional>

#include "platform/ui/BusyPointer.h"

class FlexGrid;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// "Closing": closes the accounting period (maintenance/Closing) into the
// folder it shows, with its advance step by step.
class frmClosing : public QWidget {
  Q_OBJECT
 public:
  explicit frmClosing(QWidget* parent = nullptr);
  static frmClosing* current();

  void ShowClosingStep(int step, const QString& text);

 private:
  void CloseTheData();
  void Browse();
  void setIdle(bool idle);

  QLabel *Label9, *Label4, *Label2, *Label3;
  QPushButton *Command1, *Command2, *Command3;
  QCheckBox* Check1;
  FlexGrid* MSA;
  QProgressBar* PGB;
  std::optional<ui::BusyPointer> busy_;
};
