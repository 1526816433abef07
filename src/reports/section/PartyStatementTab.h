#pragma once
#include <QDate>

#include "documents/ui/ReportWindow.h"

class FlexGrid;
class QDateEdit;
class QLabel;
class QLineEdit;

// The Customer and Suppliers pages of the report section: one party's
// ledger statement between two dates, with the balance before the period
// and at its end. The party is typed by number or by the beginning of its
// name; several matches are offered in a pick list.
struct PartyStatementNames {
  bool customer;
  const char *caption, *box, *nameLabel, *list, *from, *to, *button, *buttonCaption;
  Right right;
};

class PartyStatementTab : public ReportTab {
  Q_OBJECT
 public:
  static const PartyStatementNames kCustomer, kSupplier;
  explicit PartyStatementTab(const PartyStatementNames& names, QWidget* parent = nullptr);

  // Enter in the account box.
  void LookUp();
  // The statement of the party in the box over the chosen period.
  void ShowStatement();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void take(qint64 id, const QString& name);
  PartyStatementNames n_;
  QLineEdit* box_;
  QLabel* name_;
  FlexGrid* list_;
  QDateEdit *from_, *to_;
  QPushButton* report_;
};

// The statement itself, for a window or a test: balances walked, then the
// opening balance (the last row before `from` in walking order) and the
// closing one (the last on or before `to`), to whole units.
void ShowPartyStatement(bool customer, qint64 id, const QString& boxText, const QDate& from, const QDate& to);
