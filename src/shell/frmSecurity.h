#pragma once
#include <QDialog>

class QLineEdit;

// Asks for the profit password; when it is right, Granted() lets the window
// that opened it reveal its profit figures.
class frmSecurity : public QDialog {
  Q_OBJECT
 public:
  explicit frmSecurity(QWidget* parent = nullptr);
  void Command1_Click();  // OK

 Q_SIGNALS:
  void Granted();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  QLineEdit* text1_ = nullptr;
};
