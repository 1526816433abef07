#pragma once
#include <QWidget>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Change Code": an item, company, customer or supplier looked up by its key
// or the beginning of its name and given a new key (maintenance/ChangeCode).
class frmChangeCode : public QWidget {
  Q_OBJECT
 public:
  explicit frmChangeCode(QWidget* parent = nullptr);
  static frmChangeCode* current();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Tab {
    QLineEdit *present, *shown1, *shown2, *newCode;
    QLabel* message;
    QPushButton* change;
  };
  void LookUp(int tab);
  void FillFromGrid();
  void CheckNewCode(int tab);
  void Change(int tab);
  void fill(int tab, const QStringList& row);

  QTabWidget* SST;
  FlexGrid* MSI;
  Tab tabs_[4];
};
