#pragma once
#include <QDialog>

// About the product: a picture and fixed lines, nothing else.
class frmabout : public QDialog {
  Q_OBJECT
 public:
  explicit frmabout(QWidget* parent = nullptr);
};
