#pragma once
#include <QString>
#include <functional>

class QLineEdit;
class QListWidget;
class QWidget;

// The salesman and sale representative of a sale header: two pairs of code
// and name boxes, and the pick list that offers the matches when a typed
// text finds more than one. While the list is open the name box it serves
// shows "..". The window says how its item code box takes the focus.
class StaffPick {
 public:
  struct Boxes {
    QLineEdit* salesmanCode;
    QLineEdit* salesmanName;
    QLineEdit* repCode;
    QLineEdit* repName;
    QListWidget* list;
  };
  StaffPick(QWidget* window, const Boxes& boxes, std::function<void()> focusCode);

  // "0 / General" in the pairs the options leave out.
  void setGeneral(bool salesman, bool rep);
  // The customer is taken: the salesman box, or the next one the options use.
  void afterCustomer(bool focusSalesman);
  void afterSalesman();

  // Enter in a code box: one match is taken, more open the list.
  void lookup(bool salesman);
  // Enter in the list: the chosen entry fills the pair waiting for it and the
  // list closes; false (list left open) when no entry is chosen.
  bool take();
  // Escape in the list: it closes and the waiting name becomes `leave`.
  void cancel(const QString& leave);
  void close();

 private:
  QWidget* window_;
  Boxes b_;
  std::function<void()> focusCode_;
};
