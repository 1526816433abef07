#pragma once
#include <QWidget>
#include <array>

#include "core/Users.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class FlexGrid;

// Users and rights, locked behind the administrator password: users (USR),
// the administrator password and each user's rights (UsrRight).
class frmAdmin : public QWidget {
  Q_OBJECT
 public:
  explicit frmAdmin(QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();  // OK of "Admin"
  void ClearAll();
  void FillUsers();
  void GRD_DblClick(int row);
  void Command3_Click();  // save user
  void Command5_Click();  // delete user
  void Command6_Click();  // administrator password
  void SST_Click(int tab);
  void Combo1_Click();
  void USRLoad();
  void CLRCheck();
  void Command8_Click();  // save rights

  QTabWidget* SST() const { return sst_; }
  // The box of a right in the rights grid.
  QCheckBox* box(Right r) const { return boxes_[size_t(r.index)]; }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  QLineEdit* edit(const char* name, QWidget* parent, bool masked);
  QFrame* frmMN_ = nullptr;
  QLineEdit *text1_, *text2_, *text3_, *text4_, *text5_, *text6_, *text7_, *text8_, *text9_;
  QCheckBox* check33_ = nullptr;
  QTabWidget* sst_ = nullptr;
  FlexGrid* grd_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLabel* label7_ = nullptr;
  std::array<QCheckBox*, kRightCount> boxes_{};
};
