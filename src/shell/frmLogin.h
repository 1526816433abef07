#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QFrame;
class QToolButton;

// The login window: decides Server or Client station, opens the database,
// guards it against older programs, checks the user and hands over to the
// button board. A child of the main window.
class frmLogin : public QWidget {
  Q_OBJECT
 public:
  explicit frmLogin(QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();   // Login; Enter in the password box too
  void Image2_Click();     // administrator button: users and rights before login
  void Text4_KeyPress();   // Enter in the database-name box
  bool CheckUser();
  void Timer1_Timer();     // date and time labels

  QLineEdit* txtServer() const { return txtServer_; }
  QLineEdit* txtUser() const { return txtUser_; }
  QLineEdit* txtPassword() const { return txtPassword_; }
  QLineEdit* Text4() const { return text4_; }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Steps shared by the login and the administrator button: the
  // database-name check, the server file and the connection. False when the
  // database-name change was refused.
  bool Connect();
  // Server or Client by the Server box and the station setting; the label says which.
  void SetStationKind();
  void SetServerBoxLocked(bool locked);
  void CentrePanel();

  QFrame* panel_ = nullptr;
  QLineEdit* txtServer_ = nullptr;
  QLineEdit* txtUser_ = nullptr;
  QLineEdit* txtPassword_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QLabel* lblDbName_ = nullptr;
  QLabel* lblStation_ = nullptr;
  QLabel* lblDatabase_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblDate_ = nullptr;
  QLabel* lblTime_ = nullptr;
  QLabel* picReveal1_ = nullptr;
  QLabel* picReveal2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QToolButton* image2_ = nullptr;
  QTimer* timer1_ = nullptr;
};
