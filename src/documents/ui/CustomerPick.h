#pragma once
#include <QString>
#include <functional>

#include "documents/PartyLookups.h"

class DataGrid;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The customer list of a sale header: when a typed text finds more than one
// customer, the grid DG inside the window's Frame2 lists them. Enter takes
// the highlighted customer (the window fills its header from it and closes
// the list when it is ready to); Escape closes the list and gives the
// customer box back. The window builds and places Frame2 in its own look;
// the list goes into the frame's layout.
class CustomerPick {
 public:
  CustomerPick(QWidget* frame, QLineEdit* customerBox, std::function<void(const documents::CustomerRow&)> take);

  DataGrid* grid() const { return DG; }
  bool isOpen() const;
  // The customers the text finds, the first highlighted and focused.
  void open(const QString& typed);
  void close();

 private:
  bool key(QKeyEvent* e);
  documents::CustomerRow row(int r) const;

  QWidget* Frame2;
  QLineEdit* customerBox_;
  DataGrid* DG;
  std::function<void(const documents::CustomerRow&)> take_;
};
