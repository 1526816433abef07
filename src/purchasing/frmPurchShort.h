#pragma once

#include "purchasing/PurchaseCardWindow.h"

// The purchase card of the short layout: the same cards as the detailed
// one, without batches and expiry dates. The batch, retail price and company
// discount of a line come from the item card; the item's present quantity
// shows while a line is typed, and choosing an item first recomputes its
// quantity. A loaded card's sale prices are checked against the averaged
// cost as a new card's are, and its save sets each item's cost to its
// line's unit cost.
class frmPurchShort : public PurchaseCardWindow {
  Q_OBJECT
 public:
  explicit frmPurchShort(QWidget* parent = nullptr);
  ~frmPurchShort() override;
  static frmPurchShort* current();
  static EntryFrameConfig Config();

 protected:
  void clearHeader() override;
  void itemKnown(const QString& code) override;
  void takeFound(const items::Item& item) override;
  bool takeListed(int row) override;
  void afterItem() override;
  void extraCells(int row, bool newLine) override;
  void loadedLines(const purchasing::LoadedPurchase& card) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "&Clear" and F12: the window cleared, then this user's unsaved lines on
  // this computer dropped.
  void dropWorkRows();
  QLabel* LbPqty = nullptr;
};
