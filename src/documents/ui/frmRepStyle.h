#pragma once
#include <QDialog>
#include <functional>

class QRadioButton;
class QPushButton;

// The report size chooser of the stock card's reports: full page or thermal
// receipt width. The answer is returned to the caller: 0 full page,
// 1 thermal, 9 closed without a choice (also by the window's close box).
class frmRepStyle : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kFullPage = 0, kThermal = 1, kClosed = 9;

  explicit frmRepStyle(QWidget* parent = nullptr);

  // Shows the chooser modally over `owner` and returns the answer.
  static int Ask(QWidget* owner = nullptr);
  // The answer given so far (kClosed until one is chosen).
  int choice() const { return choice_; }

  // Tests answer the chooser here instead of waiting on the modal loop: the
  // function gets the open dialog (to click its option buttons and
  // Command1/Command2); an answer that leaves it open counts as "Close".
  // An empty function restores the modal dialog.
  static void setTestAnswer(std::function<void(frmRepStyle&)> answer);

 private:
  QRadioButton *Option1, *Option2;
  QPushButton *Command1, *Command2;
  // Until "View Report" is pressed the answer is "Close", which the
  // window's close box and an answer that leaves it open also give.
  int choice_ = kClosed;
};
