#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
struct SmsSettings;

// SMS settings ("API Setting"): the mode, the phone gateway's and the
// provider's settings, a check of the service and a test message.
class frmAPICon : public QDialog {
  Q_OBJECT
 public:
  explicit frmAPICon(QWidget* parent = nullptr);

  void Form_Load();
  void OptionClick(int mode);
  void Command2_Click();  // Save
  void Command3_Click();  // Check
  void Command7_Click();  // Send SMS for Testing

 private:
  int selectedMode() const;
  SmsSettings boxes() const;
  void setModeControls(int mode);
  void showServerState(bool connected);

  QRadioButton *Option1, *Option2, *Option3;
  QLineEdit *Text3, *Text10, *Text11;            // phone gateway
  QLineEdit *Text12, *Text13, *Text14, *Text15;  // provider
  QLineEdit* Text5;
  QPlainTextEdit* Text4;
  QPushButton *Command1, *Command2, *Command3, *Command7;
  QLabel* LblStatus;
};
