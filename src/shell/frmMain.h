#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class TitleBand;

// The button board: 21 large buttons that repeat the most used commands of
// the main window, with a clock. Its load is the last step of every login.
class frmMain : public QWidget {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);

  // The load: settings into program state, customer balances, the database
  // update, the main window's caption. False after a load error, which has
  // been shown ("Data Error") and has ended the program.
  bool Form_Load();

  QPushButton* button(int n) const;
  QLabel* LbDate() const;
  QLabel* LbTime() const;
  QTimer* Timer1() const;

 public slots:
  // Every second: the clock.
  void Timer1_Timer();

 private:
  TitleBand* band_ = nullptr;
};
