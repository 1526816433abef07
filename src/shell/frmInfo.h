#pragma once
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// "Information": the business's own details and the two warranty notes.
// "Save" saves the tab that is shown and reloads the company header that
// reports and invoices print.
class frmInfo : public QWidget {
  Q_OBJECT
 public:
  explicit frmInfo(QWidget* parent = nullptr);

  QTabWidget* SSTab1() const { return tab_; }
  void Form_Load();
  void Command2_Click();  // Save
  void Command1_Click();  // Close

  static constexpr int kNoteLength = 850;

 private:
  QTabWidget* tab_ = nullptr;
  QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text3_ = nullptr, *text4_ = nullptr, *text5_ = nullptr;
  QPlainTextEdit *text6_ = nullptr, *text7_ = nullptr;
};
