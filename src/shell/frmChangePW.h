#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;

// The logged-in user changes his own password.
class frmChangePW : public QWidget {
  Q_OBJECT
 public:
  explicit frmChangePW(QWidget* parent = nullptr);
  void Command1_Click();  // Save

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  QLabel* label6_ = nullptr;
  QLineEdit* text1_ = nullptr;  // new
  QLineEdit* text2_ = nullptr;  // confirm
  QLineEdit* text3_ = nullptr;  // previous
};
