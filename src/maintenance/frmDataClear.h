#pragma once
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TitleBand;

// "Data Setting": clears the database for a fresh start (maintenance/
// ClearData) with the groups ticked here. The choices show only after the
// administrator password has been given.
class frmDataClear : public QWidget {
  Q_OBJECT
 public:
  explicit frmDataClear(QWidget* parent = nullptr);
  static frmDataClear* current();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void CheckPassword();
  void Check1Click();
  void Check4Click();
  void ClearClick();

  TitleBand* band_;
  QGroupBox *Frame1, *Details;
  QLineEdit* Text1;
  QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8, *Check9, *Check10, *Check11,
      *Check12, *Check13, *Check14, *Check15, *Check16, *Check17;
  QRadioButton *Option1, *Option2;
  QPushButton *Command1, *Command2;
};
