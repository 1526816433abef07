#pragma once
#include <QWidget>

#include "platform/db/sql.h"

class QPlainTextEdit;
class QLineEdit;
class QPushButton;

// Data > "General ": the administrator's maintenance window (lists of
// inconsistent documents, renumbering, balances, bill totals, the older
// upgrade set) with its SQL console. Server station, Data menu right only.
class frmSetting : public QWidget {
  Q_OBJECT
 public:
  explicit frmSetting(QWidget* parent = nullptr);

  // Whether the logged-in user may open the window here.
  static bool Allowed();

  void Form_Load();
  void Command3_Click();   // Cards
  void Command4_Click();   // Invoices
  void Command7_Click();   // Item Count Conflict
  void Command9_Click();   // Bill Total Update
  void Command6_Click();   // Set Items Serial
  void Command8_Click();   // Set Company Serial
  void Command10_Click();  // Customer Balances
  void Command13_Click();  // Supplier Balances
  void Command11_Click();  // Data Collation
  void Command12_Click();  // Data Update All
  void Command2_Click();   // Execute
  void Command5_Click();   // Show in Grid

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showList(const db::Query& query);
  bool accessGranted();
  QPushButton* button(const char* name, const char* caption, void (frmSetting::*handler)());

  QPlainTextEdit* Text5;
  QLineEdit *Text1, *Text2, *Text3, *Text4;
};
