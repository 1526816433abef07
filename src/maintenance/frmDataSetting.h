#pragma once
#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Data Settings and Backup": the folder of the backups, a backup on
// demand, and the administrator's console that runs one statement at a
// time on the database.
class frmDataSetting : public QWidget {
  Q_OBJECT
 public:
  explicit frmDataSetting(QWidget* parent = nullptr);
  static frmDataSetting* current();

 private:
  void build();
  void ChangeLocation();
  void BackupClick();
  void ExecuteClick();

  QTabWidget* SST;
  QLabel* Label2;
  QPushButton *Command8, *cmdBackup, *Command4, *Command1;
  QCheckBox* Check1;
  QPlainTextEdit* Text2;
  bool consoleAllowed_ = false;  // the administrator password was given
};
